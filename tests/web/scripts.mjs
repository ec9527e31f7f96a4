// The key scripts of the scenario tests, read from their C++ headers so that the page tests
// walk exactly the same ways through the programs.
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const kTests = join(dirname(fileURLToPath(import.meta.url)), '..');

// Every `inline constexpr std::string_view kName = "..." "...";` of a header.
function constants(header) {
  const text = readFileSync(join(kTests, header), 'utf8');
  const out = {};
  for (const m of text.matchAll(/constexpr std::string_view (k\w+)\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+);/g)) {
    out[m[1]] = [...m[2].matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((s) => s[1]).join('');
  }
  return out;
}

export const joinKeys = (...parts) => parts.map((p) => p.trim()).filter(Boolean).join(' ');

const g = constants('gaslaws/scripts.hpp');
const h = constants('heatcap/scenarios.hpp');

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
