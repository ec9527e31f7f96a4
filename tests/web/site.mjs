// The built site the tests open: its folder (COURSE_WEB_DIR) and a page's address in it.
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';

export function siteDir() {
  const dir = process.env.COURSE_WEB_DIR;
  if (!dir) throw new Error('COURSE_WEB_DIR must name the built site (scripts/test-web.sh sets it)');
  return dir;
}

// The page from the site's folder, or from `base`, the address of a server that serves it.
export function pageUrl(program, base) {
  return base ? `${base}/${program}.html` : pathToFileURL(join(siteDir(), `${program}.html`)).href;
}
