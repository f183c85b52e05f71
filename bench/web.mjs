// The browser build's figures in headless Chromium: the site's download size
// gzip-compressed, navigation to the first interactive frame, the steady
// frame time of the title, the kitchen and a battle (the time the page's
// animation-frame callbacks take, which is the game's frame), and the page's
// peak memory (the renderer process's peak resident size).
//
// usage: node bench/web.mjs [SITE]   (after scripts/build-web.sh; uses tests/web's puppeteer-core)
import { readdirSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../tests/web/package.json'));
const puppeteer = (await import(require.resolve('puppeteer-core'))).default;
const { serveSite } = await import(path.join(here, '../tests/web/serve.mjs'));
const site = path.resolve(process.argv[2] || path.join(here, '../build-web/site'));

let total = 0;
console.log('download, gzip -9:');
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(path.join(site, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  total += packed;
  console.log(`  ${name.padEnd(18)} ${(bytes.length / 1024).toFixed(0).padStart(6)} kB -> ${(packed / 1024).toFixed(0).padStart(5)} kB`);
}
console.log(`  total${' '.repeat(33)}${(total / 1024).toFixed(0).padStart(5)} kB`);

const server = await serveSite(site);
const profile = mkdtempSync(path.join(tmpdir(), 'dk-bench-'));
const chromium = process.env.DK_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', `--user-data-dir=${profile}`];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 720 });
// Times every animation-frame callback: the game's frame runs in one.
await page.evaluateOnNewDocument(() => {
  const raf = window.requestAnimationFrame.bind(window);
  window.dkFrameTimes = [];
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    callback(t);
    window.dkFrameTimes.push(performance.now() - start);
  });
});
await page.goto(server.url);
await page.waitForFunction(() => window.dk && (window.dk.startedAt || window.dk.error), { timeout: 120000 });
const started = await page.evaluate(() => window.dk.startedAt);
console.log(`navigation -> first interactive frame: ${started.toFixed(0)} ms`);

async function steady(name) {
  await page.evaluate(() => { window.dkFrameTimes = []; });
  await new Promise((resolve) => setTimeout(resolve, 4000));
  const all = await page.evaluate(() => window.dkFrameTimes);
  const times = all.slice(30).sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  console.log(`${name.padEnd(8)} frame: mean ${mean.toFixed(2)} ms, median ${times[times.length >> 1].toFixed(2)} ms, ` +
              `95th ${times[Math.floor(times.length * 0.95)].toFixed(2)} ms; ${(all.length / 4).toFixed(0)} frames a second`);
}
const run = (script) => page.evaluate((s) => window.dk.run(s), script);
await run('idle');
await steady('title');
await run('click ZUIWinTitle/BtnEnter\nidle');
await steady('kitchen');
await run(`click ZUIWinCook.CGroupListGuest/#0\nwait 0.4\nclick ZUIWinCook.CGroupInfoGuest/BtnAccept\nidle
click ZUIWinCook.CGroupListDish/#0\nwait 0.4\nclick ZUIWinCook.CGroupInfoDish/List/#0\nclick ZUIWinCook.CGroupInfoDish/List/#1
click ZUIWinCook.CGroupInfoDish/Head\nidle\nclick ZUIWinCook.BtnCook\nidle\nclick ZUIWinCook.BtnServe\nidle
click ZUIWinBattle.RTransWorldMap/Objs/4,2\nclick ZUIWinBattle.BtnAdEnter\nidle`);
await steady('battle');

// The renderer processes' peak resident size: the page's memory, wasm heap included.
const parents = new Map();
for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
  try {
    parents.set(pid, /PPid:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
  } catch { /* gone */ }
}
const root = String(browser.process().pid);
const isOurs = (pid) => { for (let p = pid; p && p !== '1'; p = parents.get(p)) if (p === root) return true; return false; };
let peak = 0;
for (const pid of parents.keys()) {
  try {
    if (!isOurs(pid) || !readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
    const hwm = /VmHWM:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
    if (hwm) peak = Math.max(peak, Number(hwm[1]));
  } catch { /* gone */ }
}
const heap = await page.metrics();
console.log(`page peak memory: renderer ${(peak / 1024).toFixed(0)} MiB resident at its peak, JS heap ${(heap.JSHeapUsedSize / 1048576).toFixed(1)} MiB`);
await browser.close();
await server.close();
rmSync(profile, { recursive: true, force: true });
