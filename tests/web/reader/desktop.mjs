// A private desktop with a real screen reader, for the tests that listen to it: an X server,
// a D-Bus session bus (the accessibility bus starts from it), a speech-dispatcher whose only
// voice writes each message to a log and stays busy about as long as speaking would take, a
// window manager, and Debian's Orca with default settings and a preferences folder of its
// own. Nothing of it is shared with the user's session; stop() ends it all.
import {execFileSync, spawn} from 'node:child_process';
import {chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const kHere = dirname(fileURLToPath(import.meta.url));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Characters a second of the simulated voice: a real one says about 15. A hundred times that
// still keeps a page busy for longer than Orca takes to queue the next message, so that its
// queueing and cutting off stay real, and keeps the whole run short.
export const kVoiceCps = Number(process.env.COURSE_VOICE_CPS || 1500);

// The user's own speech-dispatcher settings (the symbol tables that turn "8.314" into
// "8 .314" included), with the logging voice as the only output module.
function speechdConfig(dir, logDir) {
  mkdirSync(join(dir, 'modules'), {recursive: true});
  writeFileSync(join(dir, 'speechd.conf'), [
    'LogLevel 3', `LogDir "${logDir}"`, 'DefaultVolume 100',
    'SymbolsPreproc "char"',
    ...['gender-neutral', 'font-variants', 'symbols', 'emojis', 'orca', 'orca-chars'].map((f) => `SymbolsPreprocFile "${f}.dic"`),
    // No sound card: the voice writes a file, yet speech-dispatcher opens an audio output.
    'AudioOutputMethod "alsa"', 'AudioALSADevice "null"',
    'AddModule "log" "sd_generic" "log.conf"', 'DefaultModule "log"', 'DefaultLanguage "ru"', '',
  ].join('\n'));
  writeFileSync(join(dir, 'modules', 'log.conf'), [
    `GenericExecuteSynth "${join(kHere, 'voice.sh')} \\'$DATA\\'"`,
    ...['None', 'Some', 'Most', 'All'].map((level) => `GenericPunct${level} ""`),
    // One message, one run of the voice: the module would otherwise cut it into pieces of a
    // few hundred bytes, some inside a character.
    'GenericMaxChunkLength 100000',
    'GenericLanguage "ru" "ru" "utf-8"', 'GenericLanguage "en" "en" "utf-8"',
    'AddVoice "ru" "MALE1" "ru"', 'AddVoice "en" "MALE1" "en"', 'DefaultVoice "ru"', '',
  ].join('\n'));
}

// What the voice said: [{at, text, ended, endAt}] (times in ms), in order; text keeps the message's line
// breaks.
export function readVoiceLog(file) {
  if (!existsSync(file)) return [];
  const said = [];
  for (const line of readFileSync(file, 'utf8').split('\n')) {
    const m = /^(\d+) (start|end)(?: (.*))?$/.exec(line);
    if (!m) continue;
    if (m[2] === 'start') said.push({at: Number(m[1]), text: (m[3] || '').replace(/\v/g, '\n'), ended: false, endAt: null});
    else if (said.length) Object.assign(said[said.length - 1], {ended: true, endAt: Number(m[1])});
  }
  return said;
}

async function waitFor(what, test, ms = 20000) {
  const until = Date.now() + ms;
  for (;;) {
    const value = test();
    if (value) return value;
    if (Date.now() > until) throw new Error(`the private desktop: no ${what} after ${ms} ms`);
    await sleep(50);
  }
}

export async function startDesktop() {
  const dir = mkdtempSync(join(tmpdir(), 'course-reader-'));
  const runtime = join(dir, 'run');
  mkdirSync(runtime);
  chmodSync(runtime, 0o700);
  const children = [];
  const voiceLog = join(dir, 'voice.log');
  // Orca's debug log (every event and SPEECH OUTPUT) only on request, into a folder that
  // outlives the desktop: writing it slows Orca down, and a slower reader is not the one
  // students have.
  const debugDir = process.env.COURSE_ORCA_DEBUG;
  const debugLog = debugDir ? join(debugDir, `orca-${process.pid}.debug`) : null;
  const env = {
    ...process.env, XDG_RUNTIME_DIR: runtime, HOME: dir, XDG_CONFIG_HOME: join(dir, 'config'),
    XDG_DATA_HOME: join(dir, 'data'), XDG_CACHE_HOME: join(dir, 'cache'),
    COURSE_VOICE_LOG: voiceLog, COURSE_VOICE_CPS: String(kVoiceCps), LANG: 'C.UTF-8',
    SPEECHD_ADDRESS: `unix_socket:${join(runtime, 'speechd.sock')}`,
    // Both browsers expose their pages to the accessibility bus only when asked.
    GNOME_ACCESSIBILITY: '1', ACCESSIBILITY_ENABLED: '1',
  };
  delete env.NO_AT_BRIDGE;
  const start = (command, args, name, stdio = 'ignore') => {
    const child = spawn(command, args, {env, detached: true, stdio});
    child.name = name;
    children.push(child);
    child.on('error', () => {});
    return child;
  };
  const stop = async () => {
    for (const child of children.slice().reverse()) {
      if (child.exitCode !== null || child.signalCode !== null) continue;
      try { process.kill(-child.pid, 'SIGTERM'); } catch { /* gone */ }
      const until = Date.now() + 3000;
      while (child.exitCode === null && child.signalCode === null && Date.now() < until) await sleep(20);
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ }
    }
    process.off('exit', killNow);
    for (const signal of ['SIGINT', 'SIGTERM']) process.off(signal, killAndExit);
    rmSync(dir, {recursive: true, force: true, maxRetries: 5});
  };
  const killNow = () => {
    for (const child of children) try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ }
  };
  // A test run that is stopped takes its desktop with it.
  const killAndExit = () => {
    killNow();
    process.exit(1);
  };
  process.on('exit', killNow);
  for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, killAndExit);
  try {
    const x = start('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'], 'Xvfb',
        ['ignore', 'ignore', 'ignore', 'pipe']);
    let display = '';
    x.stdio[3].on('data', (d) => { display += d; });
    env.DISPLAY = ':' + (await waitFor('X display', () => /\n/.test(display) && display.trim()));
    const bus = start('dbus-daemon', ['--session', '--nofork', '--print-address=1'], 'dbus-daemon', ['ignore', 'pipe', 'ignore']);
    let address = '';
    bus.stdout.on('data', (d) => { address += d; });
    env.DBUS_SESSION_BUS_ADDRESS = await waitFor('session bus', () => /\n/.test(address) && address.trim());
    const conf = join(dir, 'speechd');
    speechdConfig(conf, runtime);
    start('speech-dispatcher', ['-s', '-t', '0', '-C', conf, '-S', join(runtime, 'speechd.sock'), '-P',
      join(runtime, 'speechd.pid'), '-L', runtime], 'speech-dispatcher');
    await waitFor('speech-dispatcher socket', () => existsSync(join(runtime, 'speechd.sock')));
    start('openbox', ['--sm-disable'], 'openbox');
    if (debugDir) mkdirSync(debugDir, {recursive: true});
    const debug = debugDir ? [`--debug-file=${debugLog}`] : [];
    start(join(kHere, 'run-orca.py'), [`--user-prefs=${join(dir, 'orca')}`, ...debug], 'orca');
    // Orca says so when it is ready.
    await waitFor('Orca', () => readVoiceLog(voiceLog).some((s) => /Screen reader on/.test(s.text)), 30000);
  } catch (e) {
    await stop();
    throw e;
  }
  return {
    env, dir, voiceLog, debugLog, stop,
    said: () => readVoiceLog(voiceLog),
    // Keys as a user's: X key events through the X server (XTEST), which Orca sees first.
    key: (...keysyms) => execFileSync('xdotool', ['key', '--clearmodifiers', ...keysyms], {env}),
  };
}
