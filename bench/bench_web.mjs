// The browser build's figures: the site's size raw and gzipped, the time from page load to the
// first menu (the program's first wait for input, after the 0.7 s glide), the idle CPU in a
// menu and on a blinking picture, in Debian's chromium, headless.
//   node bench/bench_web.mjs [SITE_DIR]        (default build-web/site; make bench-web)
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = fileURLToPath(new URL('..', import.meta.url));
const site = resolve(process.argv[2] ?? join(root, 'build-web/site'));
const { chromium } = await import(join(root, 'console/web/node_modules/playwright-core/index.mjs'));
const { serve } = await import(join(root, 'console/web/serve.mjs'));

const kb = (n) => (n / 1024).toFixed(1).padStart(7) + ' KB';
console.log(`The site (${site}), raw and gzipped (level 9):`);
let raw = 0, packed = 0;
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, name));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`  ${name.padEnd(16)} ${kb(bytes.length)} ${kb(gz)}`);
}
console.log(`  ${'all'.padEnd(16)} ${kb(raw)} ${kb(packed)}   (goal: under 400 KB gzipped)`);

const { server, url } = await serve(site);
const executablePath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
const browser = await chromium.launch({ executablePath, args: process.getuid?.() === 0 ? ['--no-sandbox'] : [] });
try {
  const loads = [];
  for (let i = 0; i < 7; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.nocturnia?.firstRestAt !== null, null, { timeout: 30000 });
    loads.push(await page.evaluate(() => [window.nocturnia.firstRestAt, window.nocturnia.firstFrameAt]));
    await context.close();
  }
  const seconds = (ms) => (ms / 1000).toFixed(2);
  const toMenu = loads.map(([rest]) => rest).sort((a, b) => a - b);
  const toFirstFrame = loads.map(([, frame]) => frame).sort((a, b) => a - b);
  const glide = loads.map(([rest, frame]) => rest - frame).sort((a, b) => a - b);
  console.log(
    `Page load to the first menu (7 fresh loads): median ${seconds(toMenu[3])} s,` +
      ` fastest ${seconds(toMenu[0])} s, slowest ${seconds(toMenu[6])} s; of it, to the first frame` +
      ` ${seconds(toFirstFrame[3])} s, and from there to the menu (the glide, 0.7 s by design) ${seconds(glide[3])} s`
  );

  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.nocturnia?.firstRestAt !== null);
  await page.focus('#vga');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const idle = async (what) => {
    await page.waitForTimeout(1000);
    const start = await busy();
    await page.waitForTimeout(10000);
    const spent = (await busy()) - start;
    console.log(`Idle CPU over 10 s ${what}: ${(spent * 1000).toFixed(1)} ms of main-thread tasks, ${(spent * 10).toFixed(3)}% of a core`);
  };
  await idle('in menu 1');
  for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter'])
    await page.keyboard.press(key);
  await idle('on picture 5 (blinking cells: a frame every 229 ms)');
} finally {
  await browser.close();
  server.close();
}
