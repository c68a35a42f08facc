// Two laps of the same track against lap distance: speed, pedals, gear, engine speed,
// steering and the running time difference, with one cursor and one zoom for all charts
// (drag to zoom, double-click to zoom out). By default the session's last lap with a
// trace against the car's best lap on the track.
'use strict';

(async () => {
  const H = window.TelvaneHistory;
  const session = H.param('session');
  await H.start('compare', session);
  const main = document.getElementById('main');
  const answer = session ? await H.json(`api/laps?session=${session}`) : { laps: [] };
  const choices = answer.laps.filter((l) => l.trace);
  if (answer.bestOnTrack && !choices.some((l) => l.id === answer.bestOnTrack.id)) choices.push(answer.bestOnTrack);
  if (answer.session) {
    main.append(H.element('p', `${answer.session.track} · ${answer.session.vehicle}`, 'place'));
  }
  if (choices.length === 0) {
    main.append(H.element('p', H.word('empty'), 'empty'));
    document.body.dataset.state = 'ready';
    return;
  }
  const lastLap = [...answer.laps].reverse().find((l) => l.trace) ?? choices[0];
  const reference = answer.bestOnTrack ?? choices[0];
  const chosen = { a: H.param('a') ?? String(lastLap.id), b: H.param('b') ?? String(reference.id) };

  const pick = H.element('div', undefined, 'pick');
  const selects = {};
  for (const side of ['a', 'b']) {
    const select = H.element('select');
    select.id = `lap-${side}`;
    for (const lap of choices) {
      const option = H.element('option', `${H.word('lap')} ${lap.lap} · ${H.lapTime(lap.time)}${lap.session !== answer.session?.id ? ` · ${H.word('bestLap')}` : ''}`);
      option.value = String(lap.id);
      select.append(option);
    }
    select.value = chosen[side];
    select.addEventListener('change', () => {
      const url = new URL(location.href);
      url.searchParams.set(side, select.value);
      location.href = url.toString();
    });
    selects[side] = select;
    pick.append(select);
  }
  pick.insertBefore(H.element('span', 'vs'), selects.b);
  main.append(pick);

  const [a, b] = await Promise.all([H.json(`api/trace?lap=${chosen.a}`), H.json(`api/trace?lap=${chosen.b}`)]);
  // Lap B's channel at lap A's distances, by straight lines between its points.
  const at = (trace, channel, distance) => {
    const d = trace.distance;
    if (d.length === 0) return null;
    let hi = d.findIndex((v) => v >= distance);
    if (hi === -1) return null;
    if (hi === 0) return trace[channel][0];
    const lo = hi - 1;
    const share = (distance - d[lo]) / (d[hi] - d[lo] || 1);
    return trace[channel][lo] + share * (trace[channel][hi] - trace[channel][lo]);
  };
  const distance = a.distance.map((v) => H.convert('distance', v));
  const labelA = `${H.word('lap')} ${a.lap.lap}`;
  const labelB = `${H.word('lap')} ${b.lap.lap}`;
  const charts = H.element('div', undefined, 'charts');
  main.append(charts);
  const plots = [];
  const channel = (key, title, convert = (v) => v, decimals = 0, whole = []) => ({
    title, whole, series: [
      { label: labelA, stroke: '#4fc3f7', decimals, values: a[key].map(convert) },
      { label: labelB, stroke: '#ffb74d', decimals, values: a.distance.map((d) => { const v = at(b, key, d); return v === null ? null : convert(v); }) },
    ],
  });
  const gap = a.distance.map((d, i) => { const t = at(b, 'elapsed', d); return t === null ? null : a.elapsed[i] - t; });
  const figures = [
    channel('speed', `${H.word('speed')} (${H.unit('speed')})`, (v) => H.convert('speed', v)),
    channel('throttle', `${H.word('throttle')} (%)`, (v) => v * 100),
    channel('brake', `${H.word('brake')} (%)`, (v) => v * 100),
    channel('gear', H.word('gear'), undefined, 0, ['y']),
    channel('rpm', H.word('rpm')),
    channel('steering', `${H.word('steering')} (%)`, (v) => v * 100),
    { title: `${H.word('gap')} (s): ${labelA} − ${labelB}`, series: [{ label: H.word('gap'), stroke: '#e57373', decimals: 3, values: gap }] },
  ];
  let zooming = false;
  for (const figure of figures) {
    const box = H.element('div', undefined, 'chart');
    charts.append(box);
    const plot = H.chart(box, {
      title: figure.title, height: 150, sync: 'compare',
      x: { label: `${H.word('distance')} (${H.unit('distance')})`, values: distance },
      series: figure.series, whole: figure.whole,
    });
    // One zoom for every chart: a new x range on one is set on the others.
    plot.hooks.setScale = [(u, key) => {
      if (key !== 'x' || zooming) return;
      zooming = true;
      for (const other of plots) if (other !== u) other.setScale('x', { min: u.scales.x.min, max: u.scales.x.max });
      zooming = false;
    }];
    plots.push(plot);
  }
  const line = H.element('p');
  for (const trace of [a, b]) {
    const link = H.element('a', `${H.word('download')} · ${H.word('lap')} ${trace.lap.lap}`);
    link.href = `api/trace.csv?lap=${trace.lap.id}`;
    line.append(link, ' ');
  }
  main.append(line);
  document.body.dataset.state = 'ready';
})();
