// Headless Chromium for the page tests: found on PATH (or COURSE_CHROMIUM), with a fresh
// profile, and with nothing that reaches out to the network by itself.
import {accessSync, constants, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, join} from 'node:path';
import puppeteer from 'puppeteer-core';

// The first of `names` on PATH, or the path in the environment variable `variable`.
export function findOnPath(names, variable) {
  if (process.env[variable]) return process.env[variable];
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of names) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error(`no ${names[0]} on PATH; set ${variable} to its path`);
}

export function findChromium() {
  return findOnPath(['chromium', 'chromium-browser', 'google-chrome'], 'COURSE_CHROMIUM');
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'course-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox on; users never run it so.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args, pipe: true});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true, maxRetries: 5});
  };
  return browser;
}
