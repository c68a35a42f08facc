// The team page: asks its own panel for the team view every second (/api/team) and shows
// one card per car. The panel reads the broker; this page never talks to it.
'use strict';

const kPollMs = 1000;

function laptime(seconds) {
  if (typeof seconds !== 'number' || seconds <= 0) return '–';
  const minutes = Math.floor(seconds / 60);
  const rest = (seconds - minutes * 60).toFixed(3).padStart(6, '0');
  return minutes > 0 ? `${minutes}:${rest}` : rest;
}

function age(ms) {
  return ms < 1000 ? 'now' : `${Math.round(ms / 1000)} s ago`;
}

function wheels(values, step) {
  if (!Array.isArray(values)) return '–';
  const shown = [];
  for (let i = 0; i < values.length; i += step) shown.push(Math.round(values.slice(i, i + step).reduce((a, b) => a + b, 0) / step));
  return shown.join(' ');
}

function fill(card, car) {
  const live = car.live || {};
  const values = {
    car: car.car,
    presence: `${car.presence} · ${age(car.ageMs)}`,
    driver: car.driver || '–',
    vehicle: car.vehicle || '–',
    place: live.place || '–',
    lap: live.lap !== undefined ? live.lap : '–',
    lastLap: laptime(live.lastLap),
    bestLap: laptime(live.bestLap),
    fuel: live.fuel !== undefined ? `${live.fuel.toFixed(1)} l` : '–',
    tyres: wheels(live.tyreTemps, 3),
    brakes: wheels(live.brakeTemps, 1),
  };
  card.dataset.presence = car.presence;
  for (const element of card.querySelectorAll('[data-f]')) element.textContent = values[element.dataset.f];
}

// One car's card; fill() writes its fields.
const kCard = `<header><span class="name" data-f="car"></span><span class="presence" data-f="presence"></span></header>
<div class="who"><span data-f="driver"></span> · <span data-f="vehicle"></span></div>
<dl>
  <dt>P</dt><dd data-f="place"></dd>
  <dt>Lap</dt><dd data-f="lap"></dd>
  <dt>Last</dt><dd data-f="lastLap"></dd>
  <dt>Best</dt><dd data-f="bestLap"></dd>
  <dt>Fuel</dt><dd data-f="fuel"></dd>
</dl>
<div class="wheels">
  <div><span>Tyres °C</span><span data-f="tyres"></span></div>
  <div><span>Brakes °C</span><span data-f="brakes"></span></div>
</div>`;

// The pages' shell: its heading names the team, the status line goes under it, the cards
// fill its main part.
function layout() {
  const team = document.createElement('span');
  team.id = 'team';
  team.textContent = 'Team';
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
  document.getElementById('team').textContent = view.team || 'Team';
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
    const response = await fetch('api/team', { cache: 'no-store' });
    if (response.ok) {
      show(await response.json());
    } else {
      document.getElementById('status').textContent = 'this panel watches no team';
    }
  } catch (error) {
    document.getElementById('status').textContent = 'the panel does not answer';
  }
  setTimeout(poll, kPollMs);
}

layout();
poll();
