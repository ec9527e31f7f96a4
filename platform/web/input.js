// The page's keyboard, input method and touch controls, a plain script that runs right after
// the first frame, before the program and its WebAssembly have arrived: keys typed while they
// come and load wait in `keys`, in order, as a keyboard buffer keeps them, and the program takes them from there once it runs (keys.js). The codes
// of the keys without a character come from the build (CourseKeyCodes, course-key-table).
const CourseInput = {
  keys: [],
  onKey: null,  // the program's: told of each key queued

  init() {
    addEventListener('keydown', (e) => CourseInput.onKeyDown(e));
    const typing = document.getElementById('typing');
    typing.addEventListener('beforeinput', (e) => CourseInput.onTyping(e));
    typing.addEventListener('compositionend', (e) => CourseInput.onComposed(e));
    typing.addEventListener('input', (e) => CourseInput.onInput(e));
    // A page in a frame must not scroll its host when it takes the focus.
    document.getElementById('screen').addEventListener('click', () => typing.focus({preventScroll: true}));
    document.querySelectorAll('#touch button').forEach((button) => {
      // The system keyboard stays up: the button does not take the focus.
      button.addEventListener('pointerdown', (e) => e.preventDefault());
      button.addEventListener('click', () => CourseInput.push(Number(button.dataset.key)));
    });
    typing.focus({preventScroll: true});
  },

  // What a key press is to the course: a key code, 'screen' (the full-screen toggle) or
  // null (left to the browser).
  keyOf(e) {
    if (e.key === 'F11' || (e.altKey && e.key === 'Enter')) return 'screen';
    if (e.ctrlKey && (e.code === 'Pause' || e.code === 'ScrollLock' || e.key === 'Pause' || e.key === 'Cancel')) {
      return CourseKeyCodes.BREAK;
    }
    // "." whatever separator the layout puts on the keypad, so numbers can be typed there.
    if (e.code === 'NumpadDecimal') return 46;
    const {BYTES, SCANS, SCAN} = CourseKeyCodes;
    if (e.key in BYTES) return BYTES[e.key];
    if (e.key in SCANS) return SCAN + SCANS[e.key];
    // Browser and system shortcuts stay theirs; AltGr (Ctrl+Alt) types characters.
    if (e.metaKey || e.ctrlKey !== e.altKey) return null;
    const chars = Array.from(e.key);
    return chars.length === 1 ? chars[0].codePointAt(0) : null;
  },

  onKeyDown(e) {
    const key = CourseInput.keyOf(e);
    if (key === null) return;
    e.preventDefault();
    if (key === 'screen') {
      if (!e.repeat) CourseInput.toggleFullScreen();
      return;
    }
    CourseInput.push(key);
  },

  // The text field: its characters become keys, and it stays empty. Its decimal keypad
  // shows the locale's separator, a comma in Russian; like the keypad's decimal key it
  // gives ".", the only point a number can have.
  onTyping(e) {
    // While an input method composes, each update carries the whole text so far and cannot
    // be cancelled: only the committed text counts, once (onComposed).
    if (e.isComposing || /Composition/.test(e.inputType)) return;
    e.preventDefault();
    if (e.inputType === 'deleteContentBackward') CourseInput.push(8);
    else if (e.inputType === 'insertLineBreak') CourseInput.push(13);
    else CourseInput.pushText(e.data);
  },

  // Firefox before 87 sends no beforeinput: what was typed is in the field after the input
  // event, and is taken from there. Where beforeinput comes, it has kept the field empty.
  onInput(e) {
    const field = e.target;
    if (e.isComposing || !field.value) return;
    CourseInput.pushText(field.value);
    field.value = '';
  },

  onComposed(e) {
    CourseInput.pushText(e.data);
    e.target.value = '';  // the composed text stayed in the field
  },

  pushText(text) {
    if (text) Array.from(text.replace(/,/g, '.')).forEach((c) => CourseInput.push(c.codePointAt(0)));
  },

  toggleFullScreen() {
    const page = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    // Not on every phone, nor in a frame that does not allow it.
    else if (page.requestFullscreen && document.fullscreenEnabled) page.requestFullscreen().catch(() => {});
  },

  push(key) {
    CourseInput.keys.push(key);
    if (CourseInput.onKey) CourseInput.onKey(key);
  },
};
CourseInput.init();
