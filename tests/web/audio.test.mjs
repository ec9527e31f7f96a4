// Sound is optional: the keys work whatever the audio does, and the tones of a run end with
// it. In every engine, with the AudioContext of in-page.mjs's watch.
import assert from 'node:assert/strict';
import {eachEngine, test} from './engines.mjs';
import {followReplay} from './follow.mjs';
import {gaslaws, joinKeys} from './scripts.mjs';

// Three refused sets (a tone each), the failure notice, then ESC on the first page: the end.
const kFailure = joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, gaslaws.kWrongSet, gaslaws.kWrongSet,
    gaslaws.kWrongSet, '<Space> <Enter> <Esc>');
const kToneSeconds = (5 * 65536) / 1193182;

const kBrokenAudio = [
  {audio: 'throws', what: 'creating an AudioContext throws (a browser or policy without audio)'},
  {audio: 'missing', what: 'there is no AudioContext'},
  {audio: 'stuck', what: 'the AudioContext never resumes'},
];

eachEngine((engine) => {
  for (const {audio, what} of kBrokenAudio) {
    test(`the keys work when ${what}: a run with tones, its end, ENTER to start again`, async () => {
      const page = await engine.open('gaslaws', {audio});
      await followReplay(page, 'gaslaws', kFailure, {name: `${engine.name}-audio-${audio}`});
      await page.evaluate(() => window.__course.snapshots.clear());
      await page.pressToken('<Enter>');
      await followReplay(page, 'gaslaws', '<Enter> <Esc>', {name: `${engine.name}-audio-${audio}-again`});
      await page.close();
    });
  }

  test('a run that ends drops its tones not yet started; the one sounding plays on', async () => {
    const page = await engine.open('gaslaws', {audio: 'fake'});
    // The audio clock stands still: the first tone sounds, the other two wait behind it.
    const run = await followReplay(page, 'gaslaws', kFailure, {name: `${engine.name}-tone-queue`});
    assert.equal(run.events.filter((e) => e.startsWith('tone ')).length, 3);
    const [sounding, ...queued] = await page.evaluate(() => window.__course.oscillators);
    assert.deepEqual([sounding.start, sounding.stop], [0, kToneSeconds]);
    assert.equal(queued.length, 2);
    for (const t of queued) assert.ok(t.start > 0 && t.stop <= t.start, `queued tone ${JSON.stringify(t)} never sounds`);
    // Once the first has played, the next run's first tone starts at once, behind nothing.
    await page.evaluate((s) => { window.__course.audioTime = s; }, kToneSeconds + 0.01);
    await page.evaluate(() => window.__course.snapshots.clear());
    await page.pressToken('<Enter>');
    await followReplay(page, 'gaslaws', joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, gaslaws.kWrongSet),
        {name: `${engine.name}-tone-queue-again`});
    const next = (await page.evaluate(() => window.__course.oscillators))[3];
    assert.equal(next.start, kToneSeconds + 0.01);
    await page.close();
  });
});
