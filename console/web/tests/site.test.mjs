// The reader in a real browser (Debian's chromium, headless): what the page shows is compared
// pixel for pixel with the replay tool's PNG of the same state, and saves with the bytes the
// terminal version writes.
//   NOCTURNIA_SITE     the built site (build-web/site)
//   NOCTURNIA_BUILD    a native build: its replay tool and data.txt
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { readPng } from './png.mjs';

const root = fileURLToPath(new URL('../../..', import.meta.url));
const site = resolve(process.env.NOCTURNIA_SITE ?? join(root, 'build-web/site'));
const build = resolve(process.env.NOCTURNIA_BUILD ?? join(root, 'build'));
const replay = join(build, 'tools/replay/nocturnia_replay');
const work = mkdtempSync(join(tmpdir(), 'nocturnia-web-'));
copyFileSync(join(build, 'data.txt'), join(work, 'data.txt'));

// A page that stops answering fails its test instead of holding up the run.
const limit = { timeout: 90000 };

let server, url, browser;
before(async () => {
  ({ server, url } = await serve(site));
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString()
    .trim();
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  browser = await chromium.launch({ executablePath, args });
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

// A page of its own (its own storage), loaded up to the first wait for input.
async function open(context) {
  context ??= await browser.newContext({ viewport: { width: 1000, height: 760 }, acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(url);
  await page.waitForFunction(() => window.nocturnia?.firstRestAt !== null || window.nocturnia?.failed, null, {
    timeout: 30000,
  });
  await page.focus('#vga');
  return page;
}

// Until the program has taken every event and rests on the screen they led to (or has ended).
async function settle(page) {
  await page.waitForFunction(
    () => {
      const s = window.nocturnia;
      return s.ended || s.failed || (s.resting && s.restInputs === s.inputs);
    },
    null,
    { timeout: 20000 }
  );
}

async function keys(page, ...names) {
  for (const name of names) {
    await page.keyboard.press(name);
    await settle(page);
  }
}

async function canvas(page) {
  const base64 = await page.evaluate(() => {
    const c = window.nocturnia.screen; // the program's 720 x 400, as the page shows it scaled
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// The replay tool's PNG of the screen that the keys lead to.
function replayPng(keyNames, options = []) {
  const png = join(work, 'replay.png');
  execFileSync(replay, ['--png', png, ...options, ...keyNames], { cwd: work, stdio: 'ignore' });
  return readPng(png).rgba;
}

function assertSamePixels(seen, want, what) {
  assert.equal(seen.length, want.length, `${what}: canvas size`);
  const at = seen.findIndex((v, i) => v !== want[i]);
  if (at >= 0) {
    const p = at >> 2;
    assert.fail(`${what}: the canvas differs from the replay's PNG first at x ${p % 720}, y ${Math.floor(p / 720)}`);
  }
}

// Canvas pixels to page coordinates.
async function pointAt(page, x, y) {
  const r = await page.locator('#vga').boundingBox();
  return [r.x + ((x + 0.5) * r.width) / 720, r.y + ((y + 0.5) * r.height) / 400];
}

test('the page reaches the main screen with menu 1 open, as the rasterizer draws it', limit, async () => {
  const page = await open();
  await settle(page);
  assertSamePixels(await canvas(page), replayPng([]), 'menu 1');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('keys, mouse and wheel open menu 2 item 3 and page down; F10 twice saves what the terminal version saves, kept over a reload', limit, async () => {
  const page = await open();
  await settle(page);
  // Twelve cells to the right with the mouse: the next menu (eleven units a step).
  let [x, y] = await pointAt(page, 300, 300);
  await page.mouse.move(x, y);
  [x, y] = await pointAt(page, 300 + 12 * 9, 300);
  await page.mouse.move(x, y, { steps: 24 });
  await settle(page);
  await keys(page, 'ArrowDown', 'ArrowDown');
  await page.mouse.down();
  await page.mouse.up();
  await settle(page);
  await keys(page, 'PageDown');
  assertSamePixels(await canvas(page), replayPng(['Right', 'Down', 'Down', 'Enter', 'PgDn']), 'menu 2 item 3, a page down');
  await page.mouse.wheel(0, 100); // one notch: one line down
  await settle(page);
  assertSamePixels(await canvas(page), replayPng(['Right', 'Down', 'Down', 'Enter', 'PgDn', 'Down']), 'the wheel');
  await keys(page, 'F10', 'F10');

  rmSync(join(work, 'Articles.Nx2'), { force: true });
  replayPng(['Right', 'Down', 'Down', 'Enter', 'PgDn', 'Down', 'F10', 'F10']);
  const terminalBytes = readFileSync(join(work, 'Articles.Nx2'));
  const fetchDownload = async () => {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    assert.equal(download.suggestedFilename(), 'Articles.Nx2');
    return readFileSync(await download.path());
  };
  assert.ok(terminalBytes.length > 0);
  assert.deepEqual(await fetchDownload(), terminalBytes);

  await page.reload();
  await page.waitForFunction(() => window.nocturnia?.firstRestAt !== null);
  assert.deepEqual(await fetchDownload(), terminalBytes);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('touch: a swipe moves, a tap chooses, a two-finger tap is Esc', limit, async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 }, hasTouch: true });
  const page = await open(context);
  await settle(page);
  const cdp = await context.newCDPSession(page);
  const touch = async (type, points) => {
    const touchPoints = [];
    for (const [id, x, y] of points) {
      const [px, py] = await pointAt(page, x, y);
      touchPoints.push({ x: px, y: py, id });
    }
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
  // Twelve rows down: the next item (eleven units a step).
  await touch('touchStart', [[0, 360, 100]]);
  for (let y = 100; y <= 100 + 12 * 16; y += 8) await touch('touchMove', [[0, 360, y]]);
  await touch('touchEnd', []);
  await settle(page);
  await touch('touchStart', [[0, 360, 200]]);
  await touch('touchEnd', []);
  await settle(page);
  assertSamePixels(await canvas(page), replayPng(['Down', 'Enter']), 'menu 1 item 2 by touch');
  await touch('touchStart', [[0, 300, 200], [1, 420, 200]]);
  await touch('touchEnd', []);
  await settle(page);
  assertSamePixels(await canvas(page), replayPng(['Down', 'Enter', 'Esc']), 'back by a two-finger tap');
  await context.close();
});

test('the canvas: whole multiples of 720 x 400, 4:3 or square pixels, on a phone too; the keys kept from the browser', limit, async () => {
  const context = await browser.newContext({ viewport: { width: 1600, height: 1200 } });
  const page = await open(context);
  await settle(page);
  // Focus lost to the page around the screen: the next key still reaches the program.
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press('ArrowDown');
  await settle(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'vga');
  assertSamePixels(await canvas(page), replayPng(['Down']), 'a key typed with the focus on the page');
  const size = async () => {
    const box = await page.locator('#vga').boundingBox();
    return [box.width, box.height];
  };
  assert.deepEqual(await size(), [1440, 1080]); // twice 720 across, shown 4:3
  await page.click('#shape');
  assert.deepEqual(await size(), [1440, 800]); // square pixels: twice 720 x 400
  await page.setViewportSize({ width: 700, height: 800 });
  const [w, h] = await size();
  assert.ok(w <= 700 && w > 600 && Math.abs(h - (w * 400) / 720) < 1, `${w} x ${h} in a narrow window`);
  // Keys the program uses are the page's alone; the browser's own shortcuts stay the browser's.
  const prevented = await page.evaluate(() =>
    [['F1'], ['F10'], ['ArrowDown'], ['PageDown'], ['a'], ['r', true]].map(([key, ctrlKey]) => {
      const e = new KeyboardEvent('keydown', { key, code: key.length === 1 ? 'Key' + key.toUpperCase() : key, ctrlKey, cancelable: true });
      document.getElementById('vga').dispatchEvent(e);
      return e.defaultPrevented;
    })
  );
  assert.deepEqual(prevented, [true, true, true, true, true, false]);
  await context.close();

  // A phone, three device pixels to the CSS pixel: the whole width, in the 4:3 shape.
  const phone = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const onPhone = await open(phone);
  const box = await onPhone.locator('#vga').boundingBox();
  assert.ok(box.width > 350 && box.width <= 390 && Math.abs(box.height - box.width * 0.75) < 1, `${box.width} x ${box.height} on a phone`);
  await phone.close();
});

test('the 50-row picture, and a blinking picture in both phases', limit, async () => {
  const page = await open();
  await settle(page);
  await keys(page, 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'Enter');
  assertSamePixels(await canvas(page), replayPng(['Right', 'Right', 'Right', 'Right', 'Enter']), 'picture 1, 50 rows');
  await keys(page, 'Escape');
  await keys(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
  const picture5 = ['Right', 'Right', 'Right', 'Right', 'Down', 'Down', 'Down', 'Down', 'Enter'];
  const lit = replayPng(picture5), dark = replayPng(picture5, ['--blink-off']);
  assert.notDeepEqual(lit, dark);
  const seen = new Set();
  for (let tries = 0; tries < 40 && seen.size < 2; ++tries) {
    const now = await canvas(page);
    if (now.equals(lit)) seen.add('lit');
    else if (now.equals(dark)) seen.add('dark');
    else assertSamePixels(now, lit, 'picture 5');
    await page.waitForTimeout(60);
  }
  assert.deepEqual([...seen].sort(), ['dark', 'lit']);
  await page.context().close();
});

test('the quit menu (by the right button: Esc) ends the run and the page shows its end with a way to read again', limit, async () => {
  const page = await open();
  await settle(page);
  const menu = await page.evaluate(() => {
    const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 });
    document.getElementById('vga').dispatchEvent(e);
    return e.defaultPrevented;
  });
  assert.equal(menu, true, 'no context menu over the screen');
  const [x, y] = await pointAt(page, 360, 200);
  await page.mouse.click(x, y, { button: 'right' });
  await settle(page);
  assertSamePixels(await canvas(page), replayPng(['Esc']), 'the quit menu');
  await keys(page, 'Enter');
  await page.waitForFunction(() => window.nocturnia.ended);
  assert.equal(await page.isVisible('#notice'), true);
  assert.equal(await page.isVisible('#again'), true);
  assert.match(await page.textContent('#notice-text'), /left Nocturnia/);
  assert.deepEqual(page.errors, []);
  await page.click('#again');
  await page.waitForFunction(() => window.nocturnia?.firstRestAt !== null && !window.nocturnia.ended);
  await page.context().close();
});

test('no WebAssembly, a missing program, a missing or corrupted data file: a plain message, never a blank canvas', limit, async () => {
  const cases = [
    { what: 'no WebAssembly', init: () => delete window.WebAssembly, says: /cannot run WebAssembly/ },
    { what: 'no program', url: '**/nocturnia.js', route: (r) => r.fulfill({ status: 404 }), says: /nocturnia\.js\) could not be loaded/ },
    { what: 'missing', route: (r) => r.fulfill({ status: 404, body: 'not found' }), says: /data file could not be loaded/ },
    {
      what: 'corrupted',
      route: async (r) => {
        const body = Buffer.from(await (await r.fetch()).body());
        body[1000] ^= 0x20;
        await r.fulfill({ status: 200, body });
      },
      says: /^This data file is invalid\. Cannot view Nocturnia\.$/,
    },
  ];
  for (const c of cases) {
    const context = await browser.newContext();
    if (c.route) await context.route(c.url ?? '**/data.txt', c.route);
    if (c.init) await context.addInitScript(c.init);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.nocturnia?.failed || window.nocturnia?.ended, null, { timeout: 30000 });
    assert.equal(await page.isVisible('#notice'), true, c.what);
    assert.match(await page.textContent('#notice-text'), c.says, c.what);
    assert.equal(await page.isVisible('#again'), true, c.what);
    await context.close();
  }
});

test('the server serves the site and nothing beside it, and a malformed address does not stop it', limit, async () => {
  const dir = mkdtempSync(join(tmpdir(), 'nocturnia-serve-'));
  mkdirSync(join(dir, 'site'));
  writeFileSync(join(dir, 'site', 'index.html'), 'inside');
  mkdirSync(join(dir, 'site-other')); // a sibling whose name starts like the site's
  writeFileSync(join(dir, 'site-other', 'x.txt'), 'outside');
  const s = await serve(join(dir, 'site'));
  try {
    assert.equal((await fetch(s.url + '..%2fsite-other/x.txt')).status, 403);
    assert.equal((await fetch(s.url + '%E0')).status, 400);
    const index = await fetch(s.url);
    assert.equal(await index.text(), 'inside');
  } finally {
    s.server.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('idle in a menu: under 1% of a core over 10 s', limit, async () => {
  const page = await open();
  await settle(page);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const start = await busy();
  await page.waitForTimeout(10000);
  const share = (await busy()) - start;
  console.log(`idle in a menu: ${(share * 1000).toFixed(1)} ms of tasks in 10 s (${(share * 10).toFixed(3)}% of a core)`);
  assert.ok(share < 0.1, `${share} s of tasks in 10 s`);
  await page.context().close();
});
