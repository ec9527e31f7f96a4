// Work that must not delay a frame runs once the frame is on the screen: after the next
// animation frame, a message (no timer, so nothing runs while the page waits); `soon`: after
// the tasks already waiting (keys among them), a message alone. A hidden page draws no
// frames: a message alone too. Where the engine has neither, at once. A plain script that
// runs before the rest: the program's start, its audio and the learning platform's calls all
// wait this way.
function courseAfterPaint(win, fn, soon) {
  const post = () => {
    const channel = new win.MessageChannel();
    channel.port1.onmessage = () => fn();
    channel.port2.postMessage(0);
  };
  if (!win.MessageChannel) fn();
  else if (soon || !win.requestAnimationFrame || win.document.visibilityState === 'hidden') post();
  else win.requestAnimationFrame(post);
}
