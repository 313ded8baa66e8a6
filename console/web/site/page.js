// The page around the reader: the canvas, the events handed to the program, its rests, the saves
// kept in the browser's storage, and what the page says when the run ends or cannot start.
'use strict';
(function () {
  const width = 720, height = 400;
  const canvas = document.getElementById('vga');
  const screen = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const again = document.getElementById('again');
  const shape = document.getElementById('shape');
  const download = document.getElementById('download');
  const saved = document.getElementById('saved');
  // The program's screen, 720 x 400 as the VGA drew it; the canvas on the page shows it scaled.
  const vga = document.createElement('canvas');
  vga.width = width;
  vga.height = height;
  const vgaContext = vga.getContext('2d', { alpha: false });
  const image = vgaContext.createImageData(width, height);
  const shown = canvas.getContext('2d', { alpha: false });
  const wide = document.createElement('canvas'); // the 4:3 shape's first step: only widened
  const wideContext = wide.getContext('2d', { alpha: false });
  const saveName = 'Articles.Nx2';
  const home = '/nocturnia';

  // What tests and the benchmark read: when the program first waited for input, whether it ended.
  // inputs counts the events handed to the program; a rest that begins with restInputs equal to
  // it has taken them all and drawn what they did.
  const status = {
    screen: vga,
    firstFrameAt: null, firstRestAt: null, ended: false, failed: null, frames: 0, messages: '',
    inputs: 0, resting: false, restInputs: 0,
  };
  window.nocturnia = status;

  function say(text, canReadAgain) {
    noticeText.textContent = text;
    again.hidden = !canReadAgain;
    notice.hidden = false;
  }
  function fail(text) {
    if (status.failed || status.ended) return;
    status.failed = text;
    say(text, true);
  }
  again.addEventListener('click', () => location.reload());

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which the reader needs.');
    return;
  }

  // ---- the rests: a rest ends at the next input event, or after ms (never, for -1) ----
  let wake = null;
  function poke() {
    status.inputs++;
    if (wake) wake();
  }
  const page = {
    // Pixel rows top to bottom (excluded) of the frame, the rest of the canvas as it was.
    present(bytes, top, bottom) {
      image.data.set(bytes, top * width * 4);
      vgaContext.putImageData(image, 0, 0, 0, top, width, bottom - top);
      paint();
      if (status.frames++ === 0) status.firstFrameAt = performance.now();
    },
    rest(ms) {
      if (status.firstRestAt === null) status.firstRestAt = performance.now();
      keepSaves();
      status.resting = true;
      status.restInputs = status.inputs;
      return new Promise((resolve) => {
        const timer = ms >= 0 ? setTimeout(done, ms) : 0;
        function done() {
          clearTimeout(timer);
          wake = null;
          status.resting = false;
          resolve();
        }
        wake = done;
      });
    },
    pause(ms) {
      return new Promise((resolve) => setTimeout(resolve, ms));
    },
    // The run's end: after the quit, a farewell; after a fatal message, that message (the last
    // line the program printed; the screen shows it too).
    end(messages, quit) {
      status.ended = true;
      status.messages = messages;
      keepSaves();
      const lines = messages.split(/[\r\n]+/).filter((line) => line.trim() !== '');
      say(quit || !lines.length ? 'You have left Nocturnia #2.' : lines[lines.length - 1].trim(), true);
    },
  };

  // ---- the saves: the program's folder lives in IndexedDB; changes are written back ----
  let filesSeen = '';
  function keepSaves() {
    if (typeof FS === 'undefined') return;
    let seen = '';
    for (const name of FS.readdir(home)) {
      if (name === '.' || name === '..') continue;
      const s = FS.stat(home + '/' + name);
      seen += name + ':' + s.size + ':' + s.mtime.getTime() + ';';
    }
    if (seen === filesSeen) return;
    filesSeen = seen;
    writeBack();
    showSaved();
  }
  // One write to IndexedDB at a time; changes made meanwhile go in the next one.
  let writing = false, writeAgain = false;
  function writeBack() {
    if (writing) {
      writeAgain = true;
      return;
    }
    writing = true;
    FS.syncfs(false, (error) => {
      if (error) console.warn('the saves could not be kept:', error);
      writing = false;
      if (writeAgain) {
        writeAgain = false;
        writeBack();
      }
    });
  }
  function saveBytes() {
    try {
      return FS.readFile(home + '/' + saveName);
    } catch (e) {
      return null;
    }
  }
  function showSaved() {
    const bytes = saveBytes();
    download.setAttribute('aria-disabled', bytes ? 'false' : 'true');
    saved.textContent = bytes ? bytes.length.toLocaleString('en-US') + ' bytes saved' : 'nothing saved yet';
  }
  download.addEventListener('click', (e) => {
    e.preventDefault();
    const bytes = saveBytes();
    if (!bytes) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = saveName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    canvas.focus();
  });

  // ---- keys: the program's keys are kept from the browser while the canvas has focus ----
  // (The exports are called directly: the program is suspended in a rest meanwhile.)
  function key(name, code, modifiers) {
    const names = Module._web_key_names();
    Module.stringToUTF8(name, names, 32);
    Module.stringToUTF8(code, names + 32, 32);
    return Module._web_key(modifiers);
  }
  function keydown(e) {
    if (!Module.calledRun) return;
    const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
    const word = key(e.key, e.code, modifiers);
    if (word) {
      e.preventDefault();
      poke();
    }
  }
  canvas.addEventListener('keydown', keydown);
  // A click on the page around the screen leaves the focus nowhere: keys typed then go to the
  // screen too, which takes the focus back.
  document.addEventListener('keydown', (e) => {
    if (e.target !== document.body) return;
    canvas.focus();
    keydown(e);
  });

  // ---- mouse and touch, in canvas pixels ----
  function at(e) {
    const r = canvas.getBoundingClientRect();
    return [
      Math.max(0, Math.min(width - 1, Math.floor(((e.clientX - r.left) * width) / r.width))),
      Math.max(0, Math.min(height - 1, Math.floor(((e.clientY - r.top) * height) / r.height))),
    ];
  }
  function report(kind, button, xy) {
    if (!Module.calledRun) return;
    Module._web_pointer(kind, button, xy[0], xy[1]);
    poke();
  }
  const touches = new Map();
  let gesture = null; // the touches of one gesture: the most fingers down, whether they moved
  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
    if (e.pointerType === 'touch') {
      if (touches.size === 0) gesture = { fingers: 0, moved: false, start: performance.now() };
      touches.set(e.pointerId, { x: e.clientX, y: e.clientY });
      gesture.fingers = Math.max(gesture.fingers, touches.size);
      report(0, 3, at(e));
      return;
    }
    if (e.button === 0 || e.button === 2) report(1, e.button, at(e));
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerType === 'touch') {
      const t = touches.get(e.pointerId);
      if (!t) return;
      if (Math.hypot(e.clientX - t.x, e.clientY - t.y) > 10) gesture.moved = true;
      if (gesture.fingers === 1) report(0, 3, at(e)); // a swipe moves
      return;
    }
    report(0, e.buttons & 1 ? 0 : e.buttons & 2 ? 2 : 3, at(e));
  });
  function touchEnd(e) {
    if (!touches.delete(e.pointerId) || touches.size > 0) return;
    const g = gesture;
    gesture = null;
    if (g.moved || performance.now() - g.start > 500) return;
    const button = g.fingers >= 2 ? 2 : 0; // a tap chooses, a two-finger tap is Esc
    report(1, button, at(e));
    report(2, button, at(e));
  }
  canvas.addEventListener('pointerup', (e) => {
    if (e.pointerType === 'touch') return touchEnd(e);
    if (e.button === 0 || e.button === 2) report(2, e.button, at(e));
  });
  canvas.addEventListener('pointercancel', (e) => {
    if (e.pointerType === 'touch') {
      touches.delete(e.pointerId);
      if (touches.size === 0) gesture = null;
    }
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  let wheel = 0;
  canvas.addEventListener(
    'wheel',
    (e) => {
      e.preventDefault();
      if (!Module.calledRun) return;
      wheel += e.deltaMode === 0 ? e.deltaY / 100 : e.deltaY; // a notch of the wheel, one key
      while (Math.abs(wheel) >= 1) {
        const down = wheel > 0;
        wheel -= Math.sign(wheel);
        key(down ? 'ArrowDown' : 'ArrowUp', '', 0);
      }
      poke();
    },
    { passive: false }
  );

  // ---- the canvas's size: whole multiples of 720 x 400 device pixels, 4:3 by default ----
  // Across, every pixel is widened a whole number of times, never blurred; down, whole
  // multiples are as crisp, and the 4:3 shape (1.35 device rows a row at 720 across) blends
  // neighbouring rows as the monitor's beam did, so that no row is drawn twice as thick as the
  // next.
  function paint() {
    const across = canvas.width / width;
    if (Number.isInteger(across) && Number.isInteger(canvas.height / height)) {
      shown.imageSmoothingEnabled = false;
      shown.drawImage(vga, 0, 0, canvas.width, canvas.height);
    } else if (Number.isInteger(across)) {
      if (wide.width !== canvas.width) {
        wide.width = canvas.width;
        wide.height = height;
      }
      wideContext.imageSmoothingEnabled = false;
      wideContext.drawImage(vga, 0, 0, wide.width, height);
      shown.imageSmoothingEnabled = true;
      shown.imageSmoothingQuality = 'high';
      shown.drawImage(wide, 0, 0, canvas.width, canvas.height);
    } else {
      shown.imageSmoothingEnabled = true; // a screen scaled to fit: smooth both ways
      shown.imageSmoothingQuality = 'high';
      shown.drawImage(vga, 0, 0, canvas.width, canvas.height);
    }
  }
  let square = false;
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const full = document.fullscreenElement === screen;
    const room = screen.parentElement.clientWidth - (full ? 0 : 16);
    const roomWidth = (full ? window.innerWidth : room) * ratio;
    const roomHeight = (full ? window.innerHeight : window.innerHeight - 80) * ratio;
    const tall = square ? height : (width * 3) / 4; // device pixels of height per 720 across
    // Whole multiples keep every pixel crisp; a phone or tablet (a finger, not a mouse) and a
    // window narrower than 720 pixels get the screen as large as it fits instead.
    const fits = Math.min(roomWidth / width, roomHeight / tall);
    const byFinger = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    const scale = fits < 1 || byFinger ? fits : Math.floor(fits);
    canvas.width = Math.round(width * scale);
    canvas.height = Math.round(tall * scale);
    canvas.style.width = canvas.width / ratio + 'px';
    canvas.style.height = canvas.height / ratio + 'px';
    paint();
  }
  shape.addEventListener('click', () => {
    square = !square;
    shape.setAttribute('aria-pressed', square ? 'true' : 'false');
    shape.textContent = square ? '4:3 monitor' : 'Square pixels';
    fit();
    canvas.focus();
  });
  const fullButton = document.getElementById('full');
  fullButton.hidden = !screen.requestFullscreen; // a browser without it (a phone's) has no button
  fullButton.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else screen.requestFullscreen();
    canvas.focus();
  });
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // ---- the program ----
  window.addEventListener('unhandledrejection', (e) => {
    if (e.reason && e.reason.name === 'ExitStatus') e.preventDefault(); // the run's own end
  });
  window.addEventListener('error', (e) => {
    if (e.error && e.error.name === 'ExitStatus') e.preventDefault();
  });
  const data = fetch('data.txt').then((r) => {
    if (!r.ok) throw new Error('data.txt: ' + r.status + ' ' + r.statusText);
    return r.arrayBuffer();
  });
  window.Module = {
    nocturnia: page,
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail('The reader stopped: ' + what),
    preRun: [
      () => {
        FS.mkdir(home);
        FS.mount(IDBFS, {}, home);
        FS.chdir(home);
        addRunDependency('nocturnia-files');
        FS.syncfs(true, (error) => {
          if (error) console.warn('the saves could not be read:', error);
          data
            .then((bytes) => {
              FS.writeFile(home + '/data.txt', new Uint8Array(bytes));
              showSaved();
              removeRunDependency('nocturnia-files');
            })
            .catch((e) => fail('The issue\'s data file could not be loaded (' + e.message + ').'));
        });
      },
    ],
  };
  const script = document.createElement('script');
  script.src = 'nocturnia.js';
  script.onerror = () => fail('The reader (nocturnia.js) could not be loaded.');
  document.body.appendChild(script);
  canvas.focus();
})();
