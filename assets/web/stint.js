// Tyres and brakes lap by lap: one small chart per wheel of temperatures, pressure and wear.
'use strict';

(async () => {
  const H = window.TelvaneHistory;
  const session = H.param('session');
  await H.start('stint', session);
  const main = document.getElementById('main');
  const answer = session ? await H.json(`api/laps?session=${session}`) : { laps: [] };
  if (answer.session) {
    main.append(H.element('p', `${H.date(answer.session.started)} · ${answer.session.track} · ${answer.session.vehicle}`, 'place'));
  }
  const wheels = H.word('wheels').split(',');
  const table = H.element('table');
  const head = table.createTHead().insertRow();
  head.append(H.element('th', H.word('lap')));
  for (const [key, unit] of [['tyreTemps', H.unit('temp')], ['pressures', H.unit('pressure')], ['wear', '%'], ['brakeTemps', H.unit('temp')]]) {
    for (const wheel of wheels) head.append(H.element('th', `${H.word(key)} ${wheel} (${unit})`));
  }
  const body = table.createTBody();
  for (const lap of answer.laps) {
    const row = body.insertRow();
    row.insertCell().append(String(lap.lap));
    for (const v of lap.tyreTemp) row.insertCell().append(H.number(H.convert('temp', v), 0));
    for (const v of lap.pressure) row.insertCell().append(H.number(H.convert('pressure', v), 1));
    for (const v of lap.wear) row.insertCell().append(H.number(v * 100, 1));
    for (const v of lap.brakeTemp) row.insertCell().append(H.number(H.convert('temp', v), 0));
  }
  const scroll = H.element('div', undefined, 'scroll');
  scroll.append(table);
  main.append(scroll);

  if (answer.laps.length > 0) {
    const charts = H.element('div', undefined, 'charts two');
    main.append(charts);
    const x = { label: H.word('lap'), values: answer.laps.map((l) => l.lap) };
    wheels.forEach((wheel, i) => {
      const box = H.element('div', undefined, 'chart');
      charts.append(box);
      H.chart(box, {
        title: wheel, x, sync: 'stint', height: 160, whole: ['x'],
        scales: { wear: { range: [0, 100] } },
        series: [
          { label: `${H.word('tyreTemps')} (${H.unit('temp')})`, stroke: '#ef5350', decimals: 0,
            values: answer.laps.map((l) => H.convert('temp', l.tyreTemp[i])) },
          { label: `${H.word('brakeTemps')} (${H.unit('temp')})`, stroke: '#ffb74d', decimals: 0,
            values: answer.laps.map((l) => H.convert('temp', l.brakeTemp[i])) },
          { label: `${H.word('pressures')} (${H.unit('pressure')})`, stroke: '#4fc3f7', scale: 'pressure', decimals: 1,
            values: answer.laps.map((l) => H.convert('pressure', l.pressure[i])) },
          { label: `${H.word('wear')} (%)`, stroke: '#81c784', scale: 'wear', decimals: 1,
            values: answer.laps.map((l) => l.wear[i] * 100) },
        ],
      });
    });
  }
  document.body.dataset.state = 'ready';
})();
