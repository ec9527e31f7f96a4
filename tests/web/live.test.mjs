// The live region of the pages: the whole page after a page turn, nothing of what is typed, a
// verdict each time it is given, and what course-replay announces for the same keys. In every
// engine.
import assert from 'node:assert/strict';
import {eachEngine, test} from './engines.mjs';
import {followReplay} from './follow.mjs';
import {textLines} from './reader.mjs';
import {gaslaws, heatcap, joinKeys} from './scripts.mjs';

eachEngine((engine) => {
// The live region's lines at each frame of a run, beside the replay's text of that frame.
async function spokenAt(program, script) {
  const page = await engine.open(program);
  const frames = [];
  await followReplay(page, program, script, {
    async onFrame(at, run) {
      // What is said before the page has loaded is said once it has (a reader attends to the
      // page's arrival first): the first frame's announcement, once the page has it.
      const spoken = at.frame === 1 ? await page.waitSpoken() : (await page.snapshotText(at.page)).spoken;
      frames.push({spoken, text: textLines(run.texts[at.frame - 1]), news: textLines(run.news[at.frame - 1]).spoken});
    },
  });
  await page.close();
  return frames;
}

test('the live region: the whole page after a page turn, nothing of what is typed', async () => {
  const frames = await spokenAt('gaslaws', joinKeys('<Enter> <Enter>', gaslaws.kThroughTheory.split(' ').slice(2).join(' '),
      '1 <Backspace> 2'));
  const [first, second] = frames;
  assert.deepEqual(first.spoken, first.text.spoken, 'the first page, whole');
  assert.deepEqual(second.spoken, second.text.spoken, 'the next page, whole');
  assert.equal(second.spoken.length, second.text.layer.length);
  assert.deepEqual([first.spoken, second.spoken], [first.news, second.news], 'what the replay announces');
  // The prompt of the formula choice, then a digit typed, erased and typed again.
  const [, typed, erased, again] = frames.slice(-4);
  assert.deepEqual([typed.spoken, erased.spoken, again.spoken], [[], [], []]);
});

test('the live region: a verdict, and the same verdict again for a second wrong pass', async () => {
  const frames = await spokenAt('heatcap', joinKeys(heatcap.toMassHeatTask, heatcap.kMassHeatOneWrong,
      heatcap.kMassHeatOneWrong));
  const verdicts = frames.filter((f) => f.spoken.includes('Неправильно!'));
  assert.equal(verdicts.length, 2);
  for (const v of verdicts) assert.deepEqual(v.spoken, ['Неправильно!']);
});

test('the live region: a refused entry asks again, and the third shows the right answer', async () => {
  const frames = await spokenAt('heatcap', joinKeys(heatcap.kTheoryPages, '1 <Enter> 1 <Enter> 1 <Enter>'));
  // From the prompt on: a digit, ENTER, a digit, ENTER, a digit, ENTER.
  assert.deepEqual(frames.slice(-6).map((f) => f.spoken), [[], ['мю цэ вэ: ?'], [], ['мю цэ вэ: ?'], [],
    ['мю цэ вэ: правильно — 3', 'мю цэ пэ: ?']]);
});
});
