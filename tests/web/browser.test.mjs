// The browser build in headless Chromium: the whole loop played by touch at
// several screen shapes, settings kept over a reload, and a file that does not
// arrive shown as the page's error. Inputs are DevTools touch events at the
// screen point dk.where() names; the state is read with dk.dump().
//
// DK_SITE names the site (default build-web/site); DK_CHROMIUM the browser
// (default: chromium on PATH).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serveSite } from './serve.mjs';
import { kLoop } from './loop.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.DK_SITE || path.resolve(here, '../../build-web/site');

function findChromium() {
  if (process.env.DK_CHROMIUM) return process.env.DK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no chromium on PATH: install it (scripts/install-deps.sh --web) or set DK_CHROMIUM');
}

let server, browser, profile;

before(async () => {
  assert.ok(existsSync(path.join(site, 'index.html')), `no site in ${site}: run scripts/build-web.sh first`);
  server = await serveSite(site);
  profile = mkdtempSync(path.join(tmpdir(), 'dk-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', `--user-data-dir=${profile}`];
  // The sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// A page that records what must not happen: console errors, page errors,
// failed requests and answers of 400 or more.
async function openPage(viewport, context = browser.defaultBrowserContext()) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`${r.status()}: ${r.url()}`); });
  await page.setViewport({ hasTouch: true, isMobile: false, deviceScaleFactor: 1, ...viewport });
  page.problems = problems;
  return page;
}

async function start(page, url = server.url) {
  await page.goto(url);
  await page.waitForFunction(() => window.dk && (window.dk.startedAt || window.dk.error), { timeout: 60000 });
  const error = await page.evaluate(() => window.dk.error);
  assert.equal(error, null, `the page says: ${error}`);
}

const dump = (page) => page.evaluate(() => window.dk.dump());
const run = (page, script) => page.evaluate((s) => window.dk.run(s), script);

async function tap(page, target) {
  const at = await page.evaluate((t) => window.dk.where(t), target);
  await page.touchscreen.tap(at.x, at.y);
  // The touch reaches the game on its next frame.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// Plays the loop's steps: "tap TARGET" by touch, "check NAME" hands the dump
// to the loop's check, anything else is a script line (idle, wait).
async function playLoop(page) {
  for (const step of kLoop.steps) {
    if (process.env.DK_TRACE) console.error(new Date().toISOString(), step);
    if (step.startsWith('tap ')) await tap(page, step.slice(4));
    else if (step.startsWith('check ')) kLoop.check(step.slice(6), await dump(page));
    else await run(page, step);
  }
}

for (const [name, viewport] of [
  ['16:9 desktop', { width: 1280, height: 720 }],
  ['phone landscape at pixel ratio 3', { width: 2400, height: 1080, deviceScaleFactor: 3, isMobile: true }],
  ['4:3 tablet', { width: 1024, height: 768, deviceScaleFactor: 2 }],
]) {
  test(`the whole loop by touch: ${name}`, { timeout: 300000 }, async () => {
    // A context of its own: the run before left a save in the page's storage,
    // and a title with a save asks before a new game.
    const context = await browser.createBrowserContext();
    const page = await openPage(viewport, context);
    await start(page);
    // The canvas fills the page; its pixels are capped on large screens.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
    });
    assert.equal(canvas.cssW, viewport.width);
    assert.equal(canvas.cssH, viewport.height);
    assert.ok(canvas.w * canvas.h <= 2560 * 1440 + canvas.w + canvas.h, `canvas ${canvas.w}x${canvas.h}`);
    assert.ok(canvas.w >= viewport.width * Math.min(viewport.deviceScaleFactor || 1, 1) - 1);
    await playLoop(page);
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}

test('the settings survive a reload', { timeout: 120000 }, async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage({ width: 1280, height: 720 }, context);
  await start(page);
  await run(page, 'idle');
  const before = (await dump(page)).Settings;
  await tap(page, 'ZUIWinTitle/BtnSettings');
  await run(page, 'idle');
  await tap(page, 'ZUIWinSettings.BtnMute');
  await run(page, 'idle');
  await tap(page, 'ZUIWinSettings.BtnContinue');
  await run(page, 'idle');
  assert.equal((await dump(page)).Settings.Muted, !before.Muted);
  // The copy to IndexedDB is asynchronous: wait until it has landed.
  await page.waitForFunction(() => !window.dk.flushing(), { timeout: 10000 });
  await page.reload();
  await page.waitForFunction(() => window.dk && window.dk.startedAt, { timeout: 60000 });
  assert.equal((await dump(page)).Settings.Muted, !before.Muted);
  assert.deepEqual(page.problems, []);
  await context.close();
});

// What the browser lacks or the site got wrong ends on the page's message in
// Chinese, not on a blank page.
const kTitleScene = '/assets/Scenes/Title.json';
function titleSceneOffset() {
  const loader = readFileSync(path.join(site, 'duskkitchen.js'), 'utf8');
  const at = new RegExp(`"filename":\\s*"${kTitleScene}",\\s*"start":\\s*(\\d+)`).exec(loader);
  assert.ok(at, `${kTitleScene} is not in the site's data file`);
  return Number(at[1]);
}
for (const [name, prepare, expected] of [
  ['no WebAssembly', (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }), /WebAssembly/],
  ['no WebGL', (page) => page.evaluateOnNewDocument(() => {
    HTMLCanvasElement.prototype.getContext = () => null;
  }), /WebGL/],
  ['a data file that does not arrive', async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('.data') ? r.respond({ status: 404, body: 'gone' }) : r.continue()));
  }, /duskkitchen\.data|载入失败|无法启动/],
  ['a broken scene file in the site', async (page) => {
    const data = readFileSync(path.join(site, 'duskkitchen.data'));
    data[titleSceneOffset()] = '#'.charCodeAt(0);
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('.data')
      ? r.respond({ status: 200, contentType: 'application/octet-stream', body: data }) : r.continue()));
  }, /Title\.json/],
]) {
  test(`the page says what is wrong: ${name}`, { timeout: 60000 }, async () => {
    const page = await openPage({ width: 1280, height: 720 });
    await prepare(page);
    await page.goto(server.url);
    await page.waitForFunction(() => window.dk && window.dk.error, { timeout: 30000 });
    const shown = await page.evaluate(() => ({
      text: document.getElementById('message').textContent,
      visible: getComputedStyle(document.getElementById('status')).display !== 'none',
    }));
    assert.ok(shown.visible);
    assert.match(shown.text, expected);
    await page.close();
  });
}
