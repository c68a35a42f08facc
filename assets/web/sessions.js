// Sessions, newest first, a page at a time; each leads to its laps.
'use strict';

(async () => {
  const H = window.TelvaneHistory;
  await H.start('sessions');
  const main = document.getElementById('main');
  const page = Number(H.param('page') ?? 0);
  const answer = await H.json(`api/sessions?page=${page}`);
  if (answer.sessions.length === 0) {
    main.append(H.element('p', H.word('empty'), 'empty'));
  } else {
    const table = H.element('table');
    const head = table.createTHead().insertRow();
    // A header sits as its column's cells do: the names to the left, the figures to the right.
    for (const key of ['date', 'track', 'vehicle', 'laps', 'bestLap']) {
      head.append(H.element('th', H.word(key), key === 'track' || key === 'vehicle' ? 'text' : undefined));
    }
    const body = table.createTBody();
    for (const session of answer.sessions) {
      const row = body.insertRow();
      const link = H.element('a', H.date(session.started));
      link.href = `laps.html?session=${session.id}`;
      row.insertCell().append(link);
      row.insertCell().append(session.track);
      row.insertCell().append(session.vehicle);
      row.insertCell().append(String(session.laps));
      row.insertCell().append(H.lapTime(session.best));
      row.cells[1].className = row.cells[2].className = 'text';
    }
    const scroll = H.element('div', undefined, 'scroll');
    scroll.append(table);
    main.append(scroll);
  }
  const pager = H.element('div', undefined, 'pager');
  const newer = H.element('a', `← ${H.word('newer')}`);
  newer.href = `sessions.html?page=${page - 1}`;
  newer.hidden = page === 0;
  const older = H.element('a', `${H.word('older')} →`);
  older.href = `sessions.html?page=${page + 1}`;
  older.hidden = (page + 1) * answer.pageSize >= answer.total;
  pager.append(newer, older);
  main.append(pager);
  document.body.dataset.state = 'ready';
})();
