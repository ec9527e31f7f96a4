// The key scripts of the scenario tests (tests/PROGRAM/keys/*.keys, which the C++ tests read
// too), so that the page tests walk exactly the same ways through the programs.
import {readFileSync, readdirSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {tokens} from './replay.mjs';

const kTests = join(dirname(fileURLToPath(import.meta.url)), '..');

// Every script of a folder by the name the C++ tests give it: some-name.keys is kSomeName.
function keyScripts(program) {
  const folder = join(kTests, program, 'keys');
  const out = {};
  for (const file of readdirSync(folder).filter((f) => f.endsWith('.keys')).sort()) {
    const name = 'k' + file.slice(0, -'.keys'.length).split('-').map((w) => w[0].toUpperCase() + w.slice(1)).join('');
    out[name] = tokens(readFileSync(join(folder, file), 'utf8')).join(' ');
  }
  return out;
}

export const joinKeys = (...parts) => parts.map((p) => p.trim()).filter(Boolean).join(' ');

const g = keyScripts('gaslaws');
const h = keyScripts('heatcap');

export const gaslaws = {
  ...g,
  // The whole course answered right, up to the end screen's wait.
  toEndScreen: joinKeys(g.kThroughTheory, g.kRightChoice, g.kRightSet, g.kNext, g.kRightMolarMasses, g.kNext,
      g.kCylinderChoice, g.kCylinderValues, g.kNext),
};

export const heatcap = {
  ...h,
  toMolarMassTask: joinKeys(h.kTheoryPages, h.kMolarHeatRight, '<Enter>'),
  toMassHeatTask: joinKeys(h.kTheoryPages, h.kMolarHeatRight, '<Enter>', h.kMolarMassRight, '<Enter>'),
};
heatcap.toEndScreen = joinKeys(heatcap.toMassHeatTask, h.kMassHeatRight, '<Enter>');

export const kFirstlawPages = '<Enter> <Enter> <Enter> <Enter>';
// Each program's main path, a failure path and an error stop: the walks of the text and
// screen-reader tests.
export const kRuns = [
  {program: 'gaslaws', name: 'main', script: joinKeys(gaslaws.toEndScreen, '<Esc>')},
  {program: 'gaslaws', name: 'failure', script: joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice,
      gaslaws.kWrongSet, gaslaws.kWrongSet, gaslaws.kWrongSet, '<Space> <Esc>')},
  {program: 'gaslaws', name: 'error', script: joinKeys(gaslaws.kThroughTheory, '1e39 <Enter>')},
  {program: 'heatcap', name: 'main', script: joinKeys(heatcap.toEndScreen, '<Esc>')},
  {program: 'heatcap', name: 'failure', script: joinKeys(heatcap.toMassHeatTask, heatcap.kMassHeatOneWrong,
      heatcap.kMassHeatOneWrong, heatcap.kMassHeatOneWrong, '<Space> <Esc>')},
  {program: 'firstlaw', name: 'main', script: joinKeys(kFirstlawPages, '<Esc>')},
  {program: 'firstlaw', name: 'failure', script: '<Enter> <Enter> <Enter> <Esc> <Esc>'},
];
