// Finding the browsers and starting them with a fresh profile each, quiet: nothing that
// reaches out to the network by itself. The page tests' drivers and the screen-reader
// tests start them from here.
import {accessSync, constants, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, join} from 'node:path';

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

export const findChromium = () => findOnPath(['chromium', 'chromium-browser', 'google-chrome'], 'COURSE_CHROMIUM');
export const findFirefox = () => findOnPath(['firefox-esr', 'firefox'], 'COURSE_FIREFOX');

// Chromium's switches: the profile, no first-run pages, no background requests, and what
// `extra` adds.
export function chromiumArgs(profile, ...extra) {
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--disable-gpu', `--user-data-dir=${profile}`, ...extra];
  // Chromium refuses to start as root with its sandbox on; users never run it so.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// Firefox's preferences for the same quiet.
export const kQuietFirefox = {
  'app.update.enabled': false, 'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false, 'datareporting.policy.dataSubmissionEnabled': false,
  'network.captive-portal-service.enabled': false, 'network.connectivity-service.enabled': false,
};

// The browser that start(profile) launches on a profile folder of its own (course-NAME-*),
// which the browser's close() removes.
export async function withProfile(name, start) {
  const profile = mkdtempSync(join(tmpdir(), `course-${name}-`));
  const remove = () => rmSync(profile, {recursive: true, force: true, maxRetries: 5});
  let browser;
  try {
    browser = await start(profile);
  } catch (e) {
    remove();
    throw e;
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      remove();
    }
  };
  return browser;
}
