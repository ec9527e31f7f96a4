// The key presses of page.mjs's key descriptions as W3C key actions, the one key language of
// WebDriver BiDi (Firefox) and classic WebDriver (WebKit). A key is its character or one of
// the protocol's code points; the keypad's keys have code points of their own.
const kNamed = {
  Cancel: '\uE001', Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Pause: '\uE00B', Escape: '\uE00C',
  PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016', Delete: '\uE017',
};
for (let f = 1; f <= 12; ++f) kNamed[`F${f}`] = String.fromCharCode(0xE031 + f - 1);
const kCodes = {NumpadDecimal: '\uE028'};
// page.mjs's modifier bits (those of the DevTools protocol).
const kModifiers = [[1, '\uE00A'], [2, '\uE009'], [4, '\uE03D'], [8, '\uE008']];

// The W3C key value of one key description, or null where the protocol has none (Scroll
// Lock, a key with another character than its keypad key gives).
export function w3cValue({key, code}) {
  if (code in kCodes) return kCodes[code];
  if (key in kNamed) return kNamed[key];
  return Array.from(key).length === 1 ? key : null;
}

// The key actions of presses, in order: modifiers down, the key down and up, modifiers up.
// An auto-repeated press is a DevTools-only event: a driver refuses it (see w3cPressable).
export function w3cActions(presses) {
  const actions = [];
  for (const press of presses) {
    const value = w3cValue(press);
    if (value === null || press.autoRepeat) throw new Error(`no W3C key action for ${JSON.stringify(press)}`);
    const modifiers = kModifiers.filter(([bit]) => (press.modifiers ?? 0) & bit).map(([, v]) => v);
    for (const m of modifiers) actions.push({type: 'keyDown', value: m});
    actions.push({type: 'keyDown', value}, {type: 'keyUp', value});
    for (const m of modifiers.reverse()) actions.push({type: 'keyUp', value: m});
  }
  return actions;
}

export const w3cPressable = (press) => !press.autoRepeat && w3cValue(press) !== null;
