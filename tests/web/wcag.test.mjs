// The pages against the accessibility rules: no WCAG 2.2 A or AA rule broken (axe) at a
// theory page, a numeric prompt and the end; no keyboard trap: Tab leaves the text field and
// the page, and the course goes on when the focus comes back. In every engine.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {eachEngine, test} from './engines.mjs';
import {gaslaws, heatcap, joinKeys, kFirstlawPages} from './scripts.mjs';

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
