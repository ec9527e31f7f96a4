// The page as Chromium shows it, for the README: gaslaws at the Boyle-Mariotte law.
//   node docs/make-web-screenshot.mjs SITE_DIR [OUT_PNG]    (default docs/web-page.png)
// Needs the test harness installed (cd tests/web && npm ci).
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {ChromiumPage, launchChromium} from '../tests/web/chromium.mjs';

const [site, out = join(dirname(fileURLToPath(import.meta.url)), 'web-page.png')] = process.argv.slice(2);
process.env.COURSE_WEB_DIR = site;
const browser = await launchChromium();
const page = await ChromiumPage.open(browser, 'gaslaws', {viewport: {width: 1000, height: 790}});
await page.frame(1);
for (let n = 2; n <= 4; ++n) {
  await page.pressToken('<Enter>');
  await page.frame(n);
}
await page.page.screenshot({path: out});
await browser.close();
console.log(out);
