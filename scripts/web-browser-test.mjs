// The browser build in a real browser: Debian's Chromium (headless, WebGL2 on SwiftShader) driven by
// puppeteer-core, touch input on a landscape phone-sized page.
//
//   node scripts/web-browser-test.mjs URL OUTPUT_FOLDER
//
// Loads the page and waits for the hangar, taps FLY, the first-flight help's button and the first stage's
// STORY button, waits for the stage's first frames, then reloads the page and finds the profile the first
// visit wrote, read back from the browser's database by the game's own `prefs list`. Saves hangar.png,
// stage.png and reloaded.png in OUTPUT_FOLDER. PUPPETEER_CORE names the module folder (scripts/web-test
// installs it with npm into the web cache).
import { createRequire } from 'module';
import { mkdtempSync, rmSync } from 'fs';
import { tmpdir } from 'os';
import { join } from 'path';

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node scripts/web-browser-test.mjs URL OUTPUT_FOLDER');
  process.exit(2);
}
const require = createRequire(process.env.PUPPETEER_CORE || import.meta.url);
const puppeteer = require('puppeteer-core');

const width = 1280, height = 720; // a phone held sideways, at one pixel per point to keep SwiftShader quick
const profileDir = mkdtempSync(join(tmpdir(), 'volantis-browser-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  userDataDir: profileDir,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--mute-audio'],
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failed = false;
function check(ok, what) {
  console.log((ok ? 'ok: ' : 'FAILED: ') + what);
  if (!ok) failed = true;
  return ok;
}

try {
  const page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 1, isLandscape: true });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const tap = async (x, y) => { await page.touchscreen.tap(Math.round(x * width), Math.round(y * height)); };
  const scene = () => page.evaluate(() => window.volantisPage && window.volantisPage.scene);
  const frames = () => page.evaluate(() => (window.volantisPage && window.volantisPage.frames) || 0);
  // Frames a second over a few seconds, for the report only (speed is measured, never asserted here).
  const rate = async (what) => {
    const a = await frames(), t = Date.now();
    await sleep(5000);
    const fps = ((await frames()) - a) / ((Date.now() - t) / 1000);
    console.log(`frame rate in ${what}: ${fps.toFixed(1)} fps at ${width}x${height}`);
  };
  const waitFor = (fn, arg, ms) => page.waitForFunction(fn, { timeout: ms, polling: 100 }, arg).then(() => true, () => false);

  // The hangar: the menu scene, some frames drawn.
  const loadStart = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const inHangar = await waitFor((n) => window.volantisPage && window.volantisPage.scene === 'Menu' &&
    window.volantisPage.frames > n, 30, 120000);
  check(inHangar, `the hangar is up (${((Date.now() - loadStart) / 1000).toFixed(1)} s after the page was asked for)`);
  await page.screenshot({ path: join(out, 'hangar.png') });
  if (inHangar) await rate('the hangar');
  if (!inHangar) throw new Error('no hangar; the page said:\n' + log.join('\n'));

  // FLY, the first flight's help ("LET'S FLY"), then the first stage card's STORY.
  await tap(0.871, 0.893);
  await sleep(2500);
  await tap(0.5, 0.768);
  await sleep(1500);
  await tap(0.367, 0.854);
  const inStage = await waitFor(() => /^rpgpp_lt_scene_/.test((window.volantisPage || {}).scene || ''), null, 90000);
  check(inStage, 'the first stage started: ' + (await scene()));
  if (inStage) {
    const first = await frames();
    const flew = await waitFor((n) => window.volantisPage.frames >= n, first + 30, 90000);
    check(flew, `the stage drew its first frames (${(await frames()) - first} so far)`);
    await page.screenshot({ path: join(out, 'stage.png') });
    await rate('the stage');
  }

  // A reload starts the game again on what the browser's database kept.
  await page.reload({ waitUntil: 'load' });
  const again = await waitFor((n) => window.volantisPage && window.volantisPage.scene === 'Menu' &&
    window.volantisPage.frames > n, 30, 120000);
  check(again, 'the hangar is up again after the reload');
  await page.screenshot({ path: join(out, 'reloaded.png') });
  const kept = await page.evaluate(() => {
    const f = FS.analyzePath('/player/data/volantis/profile.sqlite3');
    return f.exists ? f.object.usedBytes || (f.object.contents ? f.object.contents.length : 0) : 0;
  });
  check(kept > 0, `the profile file came back from the browser's database (${kept} bytes)`);

  // What it holds, as the game itself reads it.
  log.length = 0;
  await page.goto(url + (url.includes('?') ? '&' : '?') + 'args=prefs%20list', { waitUntil: 'load' });
  await waitFor(() => window.volantisPage && window.volantisPage.ended !== null, null, 60000);
  const listed = log.filter((l) => /^\S+\t(int|float|string)\t/.test(l));
  console.log('prefs list after the reload:\n  ' + log.join('\n  '));
  check(listed.length > 0, `prefs list printed the profile (${listed.length} keys)`);
  check(listed.includes('GameMode\tint\t1'), 'the profile holds the story mode the first visit chose');
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  rmSync(profileDir, { recursive: true, force: true });
}

// A browser without WebGL2 gets the page's message, not a broken game.
const plain = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new', args: ['--disable-3d-apis', '--no-sandbox'] });
try {
  const page = await plain.newPage();
  await page.goto(url, { waitUntil: 'load' });
  const said = await page.evaluate(() => document.getElementById('status').textContent);
  const started = await page.evaluate(() => typeof window.Module !== 'undefined');
  check(/needs WebGL 2/.test(said) && !started, 'without WebGL2 the page says so and loads no game: ' + said);
} finally {
  await plain.close();
}
console.log(failed ? 'browser test: failed' : 'browser test: passed');
process.exit(failed ? 1 : 0);
