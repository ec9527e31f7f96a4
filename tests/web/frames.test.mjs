// Each program's main path, a failure path and a restart, frame for frame against
// course-replay on the same keys, in every engine.
import assert from 'node:assert/strict';
import {eachEngine, test} from './engines.mjs';
import {followReplay} from './follow.mjs';
import {gaslaws, heatcap, joinKeys} from './scripts.mjs';

const kFirstlawPages = '<Enter> <Enter> <Enter> <Enter>';
// Two ways into each program: the ESC that ends it, then, after ENTER on the page, the one
// that runs from the first page again.
const kCases = [
  {
    program: 'gaslaws',
    main: joinKeys(gaslaws.toEndScreen, '<Esc>'),
    // The third refused set: the failure notice, any key, the first page again.
    failure: joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, gaslaws.kWrongSet, gaslaws.kWrongSet,
        gaslaws.kWrongSet, '<Space> <Enter> <Esc>'),
  },
  {
    program: 'heatcap',
    main: joinKeys(heatcap.toEndScreen, '<Esc>'),
    // Every molar mass wrong twice (the right values shown), ESC at the back prompt: page 1.
    failure: joinKeys(heatcap.toMolarMassTask, '34 <Enter> 3 <Enter> 17 <Enter> 1 <Enter> 32 <Enter> 2 <Enter>',
        '<Esc> <Enter> <Esc>'),
  },
  {
    program: 'firstlaw',
    main: joinKeys(kFirstlawPages, '<Esc>'),
    // ESC at the back prompt of page 4: page 1 again.
    failure: '<Enter> <Enter> <Enter> <Esc> <Enter> <Esc>',
  },
];

eachEngine((engine) => {
  for (const {program, main, failure} of kCases) {
    test(`${program}: the main path, ENTER after its end, then a failure path`, async () => {
      const page = await engine.open(program);
      await followReplay(page, program, main, {name: `${engine.name}-${program}-main`});
      assert.match(await page.status(), /завершена.*ENTER/);

      await page.evaluate(() => window.__course.snapshots.clear());
      await page.pressToken('<Enter>');
      await followReplay(page, program, failure, {name: `${engine.name}-${program}-failure`});
      await page.close();
    });
  }

  test('ENTER after the end counts the frames from 0 again and drops data-exit', async () => {
    const page = await engine.open('gaslaws');
    await followReplay(page, 'gaslaws', joinKeys(gaslaws.kThroughTheory, '1e39 <Enter>'), {name: `${engine.name}-gaslaws-error`});
    assert.equal(await page.canvas('exit'), '6');
    await page.evaluate(() => window.__course.snapshots.clear());
    await page.pressToken('<Space>');  // only ENTER starts again
    await page.pressToken('<Enter>');
    await page.frame(1);
    const data = await page.dataset();
    assert.equal(data.frames, '1');
    assert.equal(data.exit, undefined);
    assert.equal(await page.status(), '');
    await page.close();
  });
});
