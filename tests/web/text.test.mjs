// The pages read by a screen reader: at every frame the text layer holds what course-replay
// --text gives for the same keys, and at every wait the accessibility tree does too, with
// the focus in the labelled text field whose description is the prompt; the live region
// says what is new; no WCAG 2.2 A or AA rule is broken; Tab leaves the field and the course
// goes on when the focus comes back. In every engine; the accessibility tree where the
// driver reads it (Chromium's DevTools protocol).
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';
import {eachEngine} from './engines.mjs';
import {followReplay} from './follow.mjs';
import {readerView, textLines} from './reader.mjs';
import {gaslaws, heatcap, joinKeys, kFirstlawPages, kRuns} from './scripts.mjs';

const require = createRequire(import.meta.url);
const kAxe = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const kWcag = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

async function violations(page) {
  // The script as the page's own global code (an indirect eval), in any driver.
  await page.evaluate((source) => { (0, eval)(source); }, kAxe);
  return page.evaluate(async (tags) => {
    const result = await window.axe.run(document, {runOnly: {type: 'tag', values: tags}});
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, kWcag);
}

eachEngine((engine) => {
const tree = engine.name === 'chromium';
for (const {program, name, script} of kRuns) {
  test(`${program} ${name}: the text layer${tree ? ' and the accessibility tree' : ''} at every frame`, async () => {
    const page = await engine.open(program);
    await followReplay(page, program, script, {
      name: `${program}-${name}-text`,
      async onFrame(at, run) {
        const expected = textLines(run.texts[at.frame - 1]);
        const shown = await page.snapshotText(at.page);
        assert.deepEqual(shown.layer, expected.layer, `frame ${at.frame}: the text layer`);
        assert.equal(shown.focused, 'typing', `frame ${at.frame}: the focus`);
        if (at.state !== 'waiting' || !tree) return;
        const reader = await readerView(page);
        assert.deepEqual(reader.lines, expected.tree, `frame ${at.frame}: the accessibility tree`);
        // The prompt is no description of the field: it is read once, as the page's line.
        assert.deepEqual(reader.field, {name: 'Ответ и клавиши курса', description: '', focused: true},
            `frame ${at.frame}: the text field`);
      },
    });
    // The end: the error line, if any, through the live region; the end line in the status.
    const end = await page.evaluate(() => [window.__spokenLines(),
      document.getElementById('status').textContent]);
    assert.deepEqual(end, name === 'error' ? [['Error 6 at pgm-ctr: 0'], 'Программа остановлена: ошибка 6. ENTER — начать сначала.']
      : [[], 'Программа завершена. ENTER — начать сначала.']);
    await page.close();
  });
}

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

test('no WCAG 2.2 A or AA violation at a theory page, a numeric prompt and the end', async () => {
  const cases = [
    ['gaslaws', gaslaws.kThroughTheory, joinKeys(gaslaws.toEndScreen, '<Esc>')],
    ['heatcap', heatcap.kTheoryPages, joinKeys(heatcap.toEndScreen, '<Esc>')],
    ['firstlaw', '', joinKeys(kFirstlawPages, '<Esc>')],
  ];
  for (const [program, toPrompt, toEnd] of cases) {
    const page = await engine.open(program);
    await page.frame(1);
    assert.deepEqual(await violations(page), [], `${program}: the first page`);
    if (toPrompt) {
      for (const t of toPrompt.split(' ').filter(Boolean)) await page.pressToken(t);
      await page.state('waiting');
      assert.deepEqual(await violations(page), [], `${program}: a numeric prompt`);
    }
    for (const t of toEnd.split(' ').filter(Boolean).slice(toPrompt.split(' ').filter(Boolean).length)) {
      await page.pressToken(t);
    }
    await page.state('ended');
    assert.deepEqual(await violations(page), [], `${program}: the end`);
    await page.close();
  }
});

const noTab = {firefox: 'Firefox\'s Tab takes the focus into the browser\'s own window, where the driver\'s keys do not go',
  webkit: 'WebKitWebDriver\'s Tab reaches the page as a key event only: the focus stays'}[engine.name];
test('Tab leaves the text field and the page; the course goes on when the focus is back', {skip: noTab}, async () => {
  const page = await engine.open('firstlaw');
  await page.frame(1);
  const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
  assert.equal(await focused(), 'typing');
  const tab = {key: 'Tab', code: 'Tab', keyCode: 9};
  await page.press(tab);
  assert.notEqual(await focused(), 'typing', 'Tab moved the focus on');
  await page.press({...tab, modifiers: 8});  // Shift
  assert.equal(await focused(), 'typing', 'Shift+Tab brought it back');
  assert.equal(await page.canvas('frames'), '1', 'Tab is no key of the course');
  await page.pressToken('<Enter>');
  await page.frame(2);
  await page.close();
});
});
