// The team page: asks its own panel for the team view every second (/api/team) and shows
// one card per car. The panel reads the broker; this page never talks to it. Its words
// and units are the panel's (/api/texts, read again on every turn so a change of
// language or units shows within a second); /api/team's figures are metric.
'use strict';

const H = window.TelvaneHistory;
const kPollMs = 1000;

function age(ms) {
  return ms < 1000 ? H.word('now') : H.word('ago').replace('%1', String(Math.round(ms / 1000)));
}

// One figure a wheel: the mean of each wheel's `step` values, in the panel's units;
// temperatures and pressures whole, as the window shows them.
function wheels(values, step, kind, decimals) {
  if (!Array.isArray(values)) return '–';
  const shown = [];
  for (let i = 0; i < values.length; i += step) {
    const mean = values.slice(i, i + step).reduce((a, b) => a + b, 0) / step;
    shown.push(H.number(H.convert(kind, mean), decimals));
  }
  return shown.join(' ');
}

function measured(kind, value, decimals) {
  return typeof value === 'number' ? `${H.number(H.convert(kind, value), decimals)} ${H.unit(kind)}` : '–';
}

function fill(card, car) {
  const live = car.live || {};
  const values = {
    car: car.car,
    presence: `${H.word(car.presence)} · ${age(car.ageMs)}`,
    driver: car.driver || '–',
    vehicle: car.vehicle || '–',
    place: live.place || '–',
    lap: live.lap !== undefined ? String(live.lap) : '–',
    lastLap: H.lapTime(live.lastLap),
    bestLap: H.lapTime(live.bestLap),
    fuel: measured('fuel', live.fuel, 1),
    speed: measured('speed', live.speed, 0),
    tyres: wheels(live.tyreTemps, 3, 'temp', 0),
    pressures: wheels(live.tyrePressures, 1, 'pressure', 0),
    brakes: wheels(live.brakeTemps, 1, 'temp', 0),
  };
  card.dataset.presence = car.presence;
  for (const element of card.querySelectorAll('[data-f]')) element.textContent = values[element.dataset.f];
  // The captions, with the unit where the figures go without one.
  for (const element of card.querySelectorAll('[data-w]')) {
    const unit = element.dataset.unit ? ` ${H.unit(element.dataset.unit)}` : '';
    element.textContent = H.word(element.dataset.w) + unit;
  }
}

// One car's card; fill() writes its fields and captions.
const kCard = `<header><span class="name" data-f="car"></span><span class="presence" data-f="presence"></span></header>
<div class="who"><span data-f="driver"></span> · <span data-f="vehicle"></span></div>
<dl>
  <dt data-w="place"></dt><dd data-f="place"></dd>
  <dt data-w="lap"></dt><dd data-f="lap"></dd>
  <dt data-w="last"></dt><dd data-f="lastLap"></dd>
  <dt data-w="best"></dt><dd data-f="bestLap"></dd>
  <dt data-w="fuelLeft"></dt><dd data-f="fuel"></dd>
  <dt data-w="speed"></dt><dd data-f="speed"></dd>
</dl>
<div class="wheels">
  <div><span data-w="tyreTemps" data-unit="temp"></span><span data-f="tyres"></span></div>
  <div><span data-w="pressures" data-unit="pressure"></span><span data-f="pressures"></span></div>
  <div><span data-w="brakeTemps" data-unit="temp"></span><span data-f="brakes"></span></div>
</div>`;

// The pages' shell: its heading names the team, the status line goes under it, the cards
// fill its main part.
function layout() {
  const team = document.createElement('span');
  team.id = 'team';
  document.getElementById('title').append(team);
  const status = document.createElement('div');
  status.id = 'status';
  status.className = 'status';
  status.setAttribute('role', 'status');
  status.setAttribute('aria-live', 'polite');
  document.getElementById('menu').replaceWith(status);
  document.getElementById('main').className = 'cars';
}

function show(view) {
  document.getElementById('team').textContent = view.team || H.word('team');
  document.getElementById('status').textContent = view.status || '';
  const cars = document.getElementById('main');
  const cards = new Map([...cars.children].map((c) => [c.dataset.car, c]));
  for (const car of view.cars || []) {
    let card = cards.get(car.car);
    if (!card) {
      card = document.createElement('article');
      card.className = 'car';
      card.innerHTML = kCard;
      card.dataset.car = car.car;
      cars.appendChild(card);
    }
    cards.delete(car.car);
    fill(card, car);
  }
  for (const gone of cards.values()) gone.remove();
}

async function poll() {
  try {
    const [response] = await Promise.all([fetch('api/team', { cache: 'no-store' }), H.load()]);
    if (response.ok) {
      show(await response.json());
    } else {
      document.getElementById('status').textContent = H.word('notWatching');
    }
  } catch (error) {
    document.getElementById('status').textContent = H.word('panelGone');
  }
  setTimeout(poll, kPollMs);
}

layout();
poll();
