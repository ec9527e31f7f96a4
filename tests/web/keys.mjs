// The key table of the page tests: the key presses of a course-replay token as key
// descriptions ({key, code, keyCode, text, modifiers, autoRepeat}: the DevTools protocol's
// terms, modifier bits 1 Alt, 2 Ctrl, 4 Meta, 8 Shift), and the same presses as W3C key
// actions, the one key language of WebDriver BiDi (Firefox) and classic WebDriver (WebKit).

const kNamedKeys = {
  '<Enter>': {key: 'Enter', code: 'Enter', keyCode: 13, text: '\r'},
  '<Esc>': {key: 'Escape', code: 'Escape', keyCode: 27},
  '<Backspace>': {key: 'Backspace', code: 'Backspace', keyCode: 8},
  '<Tab>': {key: 'Tab', code: 'Tab', keyCode: 9},
  '<Space>': {key: ' ', code: 'Space', keyCode: 32, text: ' '},
  '<Left>': {key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37},
  '<Right>': {key: 'ArrowRight', code: 'ArrowRight', keyCode: 39},
  '<Up>': {key: 'ArrowUp', code: 'ArrowUp', keyCode: 38},
  '<Down>': {key: 'ArrowDown', code: 'ArrowDown', keyCode: 40},
  '<Home>': {key: 'Home', code: 'Home', keyCode: 36},
  '<End>': {key: 'End', code: 'End', keyCode: 35},
  '<PageUp>': {key: 'PageUp', code: 'PageUp', keyCode: 33},
  '<PageDown>': {key: 'PageDown', code: 'PageDown', keyCode: 34},
  '<Insert>': {key: 'Insert', code: 'Insert', keyCode: 45},
  '<Delete>': {key: 'Delete', code: 'Delete', keyCode: 46},
  '<Break>': {key: 'Pause', code: 'Pause', keyCode: 19, modifiers: 2},
};
for (let f = 1; f <= 10; ++f) kNamedKeys[`<F${f}>`] = {key: `F${f}`, code: `F${f}`, keyCode: 111 + f};

// The key event of one script character on a US keyboard (others: the character alone).
function characterKey(c) {
  if (/[0-9]/.test(c)) return {key: c, code: `Digit${c}`, keyCode: c.charCodeAt(0), text: c};
  if (/[a-z]/i.test(c)) return {key: c, code: `Key${c.toUpperCase()}`, keyCode: c.toUpperCase().charCodeAt(0), text: c};
  if (c === '.') return {key: c, code: 'Period', keyCode: 190, text: c};
  if (c === '-') return {key: c, code: 'Minus', keyCode: 189, text: c};
  return {key: c, code: '', keyCode: 0, text: c};
}

// The key presses of one course-replay token.
export function keysOf(token) {
  if (token in kNamedKeys) return [kNamedKeys[token]];
  return Array.from(token).map(characterKey);
}

// W3C key actions: a key is its character or one of the protocol's code points; the
// keypad's keys have code points of their own.
const kW3cNamed = {
  Cancel: '\uE001', Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Pause: '\uE00B', Escape: '\uE00C',
  PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016', Delete: '\uE017',
};
for (let f = 1; f <= 12; ++f) kW3cNamed[`F${f}`] = String.fromCharCode(0xE031 + f - 1);
const kW3cCodes = {NumpadDecimal: '\uE028'};
const kW3cModifiers = [[1, '\uE00A'], [2, '\uE009'], [4, '\uE03D'], [8, '\uE008']];

// The W3C key value of one key description, or null where the protocol has none (Scroll
// Lock, a key with another character than its keypad key gives).
export function w3cValue({key, code}) {
  if (code in kW3cCodes) return kW3cCodes[code];
  if (key in kW3cNamed) return kW3cNamed[key];
  return Array.from(key).length === 1 ? key : null;
}

// The key actions of presses, in order: modifiers down, the key down and up, modifiers up.
// An auto-repeated press is a DevTools-only event: a driver refuses it (see w3cPressable).
export function w3cActions(presses) {
  const actions = [];
  for (const press of presses) {
    const value = w3cValue(press);
    if (value === null || press.autoRepeat) throw new Error(`no W3C key action for ${JSON.stringify(press)}`);
    const modifiers = kW3cModifiers.filter(([bit]) => (press.modifiers ?? 0) & bit).map(([, v]) => v);
    for (const m of modifiers) actions.push({type: 'keyDown', value: m});
    actions.push({type: 'keyDown', value}, {type: 'keyUp', value});
    for (const m of modifiers.reverse()) actions.push({type: 'keyUp', value: m});
  }
  return actions;
}

export const w3cPressable = (press) => !press.autoRepeat && w3cValue(press) !== null;
