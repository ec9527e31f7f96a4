// The first frame, painted as soon as the page's picture of it is decoded, before the rest of
// the page is even parsed: the build rendered it from the program, and it is the same on
// every load. The program takes it over as its own first frame (canvas.js).
const CoursePaint = {
  painted: new Promise((resolve) => {
    const image = document.getElementById('first');
    const paint = () => {
      const canvas = document.getElementById('screen');
      canvas.getContext('2d', {alpha: false}).drawImage(image, 0, 0);
      image.remove();
      canvas.dataset.state = 'starting';
      canvas.dataset.frames = 1;
      resolve();
    };
    if (image.complete) paint();
    else image.addEventListener('load', paint);
  }),
};
