// A session's laps: the table, the green-lap figures and a chart of lap times and fuel.
'use strict';

(async () => {
  const H = window.TelvaneHistory;
  const session = H.param('session');
  await H.start('laps', session);
  const main = document.getElementById('main');
  const answer = session ? await H.json(`api/laps?session=${session}`) : { laps: [] };
  if (answer.session) {
    main.append(H.element('p', `${H.date(answer.session.started)} · ${answer.session.track} · ${answer.session.vehicle}`, 'place'));
  }
  const figures = H.element('div', undefined, 'figures');
  const figure = (key, value) => {
    const box = H.element('div');
    box.append(H.element('small', H.word(key)), H.element('b', value));
    figures.append(box);
  };
  figure('bestLap', H.lapTime(answer.best));
  if (answer.green) {
    figure('greenFuel', `${H.number(H.convert('fuel', answer.green.fuelPerLap), 2)} ${H.unit('fuel')}`);
    figure('greenTime', H.lapTime(answer.green.lapTime));
  }
  main.append(figures);

  const columns = [
    ['lap', (l) => String(l.lap)],
    ['time', (l) => H.lapTime(l.time) + (l.complete ? '' : ` (${H.word('incomplete')})`)],
    ['delta', (l) => H.signed(l.delta)],
    ['fuelUsed', (l) => H.number(H.convert('fuel', l.fuelUsed), 2)],
    ['fuelLeft', (l) => H.number(H.convert('fuel', l.fuelLeft), 1)],
    ['inLap', (l) => (l.inLap ? '●' : '')],
    ['outLap', (l) => (l.outLap ? '●' : '')],
    ['tyreTemps', (l) => l.tyreTemp.map((v) => H.number(H.convert('temp', v), 0)).join(' ')],
    ['pressures', (l) => l.pressure.map((v) => H.number(H.convert('pressure', v), 1)).join(' ')],
    ['wear', (l) => l.wear.map((v) => H.number(v * 100, 0)).join(' ')],
    ['brakeTemps', (l) => l.brakeTemp.map((v) => H.number(H.convert('temp', v), 0)).join(' ')],
    ['topSpeed', (l) => H.number(H.convert('speed', l.topSpeed), 0)],
  ];
  const units = { fuelUsed: 'fuel', fuelLeft: 'fuel', tyreTemps: 'temp', pressures: 'pressure', brakeTemps: 'temp', topSpeed: 'speed' };
  const table = H.element('table');
  const head = table.createTHead().insertRow();
  for (const [key] of columns) {
    const unit = key === 'wear' ? '%' : units[key] ? H.unit(units[key]) : key === 'time' || key === 'delta' ? 's' : '';
    head.append(H.element('th', unit ? `${H.word(key)} (${unit})` : H.word(key)));
  }
  const body = table.createTBody();
  for (const lap of answer.laps) {
    const row = body.insertRow();
    if (lap.delta === 0) row.className = 'best';
    else if (!lap.complete || lap.inLap || lap.outLap) row.className = 'off';
    for (const [, text] of columns) row.insertCell().append(text(lap));
  }
  const scroll = H.element('div', undefined, 'scroll');
  scroll.append(table);
  main.append(scroll);
  if (session) {
    const download = H.element('a', H.word('download'));
    download.href = `api/laps.csv?session=${session}`;
    const line = H.element('p');
    line.append(download);
    main.append(line);
  }

  if (answer.laps.length > 0) {
    const charts = H.element('div', undefined, 'charts two');
    const times = H.element('div', undefined, 'chart');
    const fuel = H.element('div', undefined, 'chart');
    charts.append(times, fuel);
    main.append(charts);
    const x = { label: H.word('lap'), values: answer.laps.map((l) => l.lap) };
    H.chart(times, {
      title: `${H.word('time')} (s)`, x, sync: 'laps', whole: ['x'],
      series: [{ label: H.word('time'), stroke: '#4fc3f7', decimals: 3,
                 values: answer.laps.map((l) => (l.complete && l.time > 0 ? l.time : null)) }],
    });
    H.chart(fuel, {
      title: `${H.word('fuelUsed')} (${H.unit('fuel')})`, x, sync: 'laps', bars: true, whole: ['x'],
      series: [{ label: H.word('fuelUsed'), stroke: '#ffb74d', decimals: 2,
                 values: answer.laps.map((l) => H.convert('fuel', l.fuelUsed)) }],
    });
  }
  document.body.dataset.state = 'ready';
})();
