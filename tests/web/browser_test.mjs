// The page in Debian's Chromium, driven by playwright-core (no browser download):
// it loads, the main menu comes, Escape or the browser's back closes the policy panel,
// a click or a touch tap opens the level map, level 1
// is played to its level-complete popup by touch taps, the design area is fitted in
// a portrait phone viewport and a landscape desktop one, the settings store survives
// a reload, and the house-ad popup shows the picture it downloaded from the fixture
// promotion server (another origin: CORS).
// Usage: node browser_test.mjs <source-dir> <build-web> <out-dir>
// (NODE_PATH must reach playwright-core; CHROMIUM may name the browser.)
import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, writeFileSync, existsSync, mkdirSync, statSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const [src, buildWeb, out] = process.argv.slice(2);
const site = join(buildWeb, 'site');
const nodeRunner = join(buildWeb, 'node', 'velvet-rose');
mkdirSync(out, { recursive: true });
const scratch = mkdtempSync(join(tmpdir(), 'vr-browser-'));

let passed = 0;
let failed = 0;
const figures = {};
function check(cond, what) {
  if (cond) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failed++;
    console.log(`FAILED: ${what}`);
  }
}

// ---- the page's server (its own origin) and the promotion fixture (another one)
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json' };
const pageServer = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  let file = join(site, path);
  if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
  if (!file.startsWith(site) || !existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  res.end(readFileSync(file));
});
await new Promise((ok) => pageServer.listen(0, '127.0.0.1', ok));
const pageBase = `http://127.0.0.1:${pageServer.address().port}/`;

const promo = spawn('python3', [join(src, 'tests/fixtures/promo_server.py')], { stdio: ['pipe', 'pipe', 'inherit'] });
const promoPort = await new Promise((ok, bad) => {
  let text = '';
  promo.stdout.on('data', (d) => {
    text += d;
    const m = text.match(/PORTS (\d+)/);
    if (m) ok(Number(m[1]));
  });
  promo.on('exit', () => bad(new Error('the promotion fixture did not start')));
});

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--enable-unsafe-swiftshader'],
});

// ---- a page with its console trace collected
async function openPage(context, query) {
  const page = await context.newPage();
  const events = [];
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('TRACE ')) events.push(JSON.parse(text.slice(6)));
    else if (text.startsWith('EXIT ')) events.push({ ev: 'EXIT', status: text.slice(5) });
  });
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  const started = Date.now();
  await page.goto(pageBase + query);
  return { page, events, started };
}

function matches(e, kind, fields) {
  return e.ev === kind && Object.entries(fields).every(([k, v]) => e[k] !== undefined && String(e[k]) === v);
}

async function waitFor(run, kind, fields = {}, from = 0, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const i = run.events.findIndex((e, n) => n >= from && matches(e, kind, fields));
    if (i >= 0) return run.events[i];
    if (Date.now() > deadline) return null;
    await run.page.waitForTimeout(20);
  }
}

async function frames(page) {
  return page.evaluate(() => window.vrFrameCount || 0);
}

// Waits until n more frames (n/30 s of game time) have been shown.
async function waitFrames(page, n) {
  const until = (await frames(page)) + n;
  while ((await frames(page)) < until) await page.waitForTimeout(5);
}

// Design units (origin bottom left, 640 x 960) to page pixels over the canvas.
async function toPage(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + (x / 640) * box.width, y: box.y + ((960 - y) / 960) * box.height };
}

// ---- one finger, as a mouse or as touches, one event per frame like the script runner
function finger(page, touch) {
  if (!touch) {
    return {
      down: async (p) => { await page.mouse.move(p.x, p.y); await page.mouse.down(); },
      move: async (p) => page.mouse.move(p.x, p.y),
      up: async (p) => { await page.mouse.move(p.x, p.y); await page.mouse.up(); },
    };
  }
  let cdp = null;
  const send = async (type, p) => {
    cdp = cdp || (await page.context().newCDPSession(page));
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
  };
  return { down: (p) => send('touchStart', p), move: (p) => send('touchMove', p), up: () => send('touchEnd', null) };
}

// ---- a harness script played in the page in real time through real input events.
// Node targets are placed where a headless run of the same script finds them (the
// wasm build under node, the same seed), read from `probe` lines added before each step.
function words(line) {
  return (line.match(/"(?:[^"\\]|\\.)*"|\S+/g) || []).map((w) => (w.startsWith('"') ? JSON.parse(w) : w));
}

function locateTargets(scriptPath, args) {
  const lines = readFileSync(scriptPath, 'utf8').split('\n');
  const probed = [];
  for (const line of lines) {
    const w = words(line.trim());
    if (['tap', 'down', 'move', 'up', 'cancel', 'drag', 'hold', 'rub', 'release'].includes(w[0])) {
      const targets = w[0] === 'drag' || w[0] === 'hold' ? [w[1], w[2]] : [w[1]];
      for (const t of targets) if (!t.startsWith('@')) probed.push(`probe ${t}`);
    }
    if (w[0] === 'shot' || w[0] === 'probe') continue;
    probed.push(line);
  }
  const dir = mkdtempSync(join(scratch, 'probe-'));
  writeFileSync(join(dir, 'script.txt'), probed.join('\n'));
  execFileSync(nodeRunner, [...args, '--script', join(dir, 'script.txt'), '--trace', join(dir, 'trace.jsonl'),
    '--data', join(dir, 'data')], { cwd: dir, stdio: ['ignore', 'ignore', 'inherit'] });
  return readFileSync(join(dir, 'trace.jsonl'), 'utf8').split('\n').filter((l) => l.trim())
    .map((l) => JSON.parse(l)).filter((e) => e.ev === 'probe');
}

async function playScript(run, scriptPath, args, touch) {
  const probes = locateTargets(scriptPath, args);
  const { page } = run;
  const f = finger(page, touch);
  const point = async (t) => {
    if (t.startsWith('@')) {
      const [x, y] = t.slice(1).split(',').map(Number);
      return toPage(page, x, y);
    }
    const p = probes.shift();
    if (!p || p.target !== t || !p.found) throw new Error(`no place for ${t}`);
    return toPage(page, p.x, p.y);
  };
  for (const raw of readFileSync(scriptPath, 'utf8').split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    const w = words(line);
    const from = run.events.length;
    switch (w[0]) {
      case 'wait': await waitFrames(page, Math.ceil(Number(w[1]) * 30 - 1e-6)); break;
      case 'frames': await waitFrames(page, Number(w[1])); break;
      case 'tap': { const p = await point(w[1]); await f.down(p); await waitFrames(page, 1); await f.up(p); await waitFrames(page, 1); break; }
      case 'down': await f.down(await point(w[1])); await waitFrames(page, 1); break;
      case 'up': case 'release': await f.up(await point(w[1])); await waitFrames(page, 1); break;
      case 'move': await f.move(await point(w[1])); await waitFrames(page, 1); break;
      case 'drag': case 'hold': {
        const a = await point(w[1]);
        const b = await point(w[2]);
        const steps = w[3] === 'steps' ? Number(w[4]) : 10;
        await f.down(a);
        await waitFrames(page, 1);
        for (let i = 1; i <= steps; i++) {
          await f.move({ x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps });
          await waitFrames(page, 1);
        }
        if (w[0] === 'drag') { await f.up(b); await waitFrames(page, 1); }
        break;
      }
      case 'rub': {
        const c = await point(w[1]);
        let moves = 50;
        let radius = 6;
        for (let i = 2; i + 1 < w.length; i += 2) {
          if (w[i] === 'moves') moves = Number(w[i + 1]);
          if (w[i] === 'radius') radius = Number(w[i + 1]);
        }
        const scale = (await page.locator('#canvas').boundingBox()).width / 640;
        for (let i = 0; i < moves; i++) {
          await f.move({ x: c.x + (i % 2 ? -radius : radius) * scale, y: c.y });
          await waitFrames(page, 1);
        }
        break;
      }
      case 'key': await page.keyboard.press('Escape'); await waitFrames(page, 1); break;
      case 'until': {
        const fields = {};
        let max = 60;
        for (let i = 2; i < w.length; i++) {
          if (w[i] === 'max') { max = Number(w[++i]); continue; }
          const eq = w[i].indexOf('=');
          fields[w[i].slice(0, eq)] = w[i].slice(eq + 1);
        }
        // Game time is what the script means; the wall clock gets room for slow frames.
        if (!(await waitFor(run, w[1], fields, from, max * 3 + 10))) throw new Error(`${line}: not met`);
        break;
      }
      case 'quit': return;
      default: break;  // shot, probe, host: nothing a player does
    }
  }
}

async function fitted(page, viewport) {
  const box = await page.locator('#canvas').boundingBox();
  const aspect = box.width / box.height;
  const fills = Math.abs(box.width - viewport.width) < 1.5 || Math.abs(box.height - viewport.height) < 1.5;
  const inside = box.x >= -0.5 && box.y >= -0.5 && box.x + box.width <= viewport.width + 0.5 &&
    box.y + box.height <= viewport.height + 0.5;
  const centred = Math.abs(box.x * 2 + box.width - viewport.width) < 2 && Math.abs(box.y * 2 + box.height - viewport.height) < 2;
  return Math.abs(aspect - 2 / 3) < 0.01 && fills && inside && centred;
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const desktop = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };

try {
  // 1. Phone: the page loads, the main menu comes, Escape closes the policy panel,
  //    a touch tap on play opens the level map.
  {
    const context = await browser.newContext(phone);
    const run = await openPage(context, '?trace=console');
    const menu = await waitFor(run, 'scene', { name: 'MainMenu' }, 0, 40);
    check(menu, 'phone: the main menu comes');
    figures.mainMenuSeconds = (Date.now() - run.started) / 1000;
    figures.firstLoadBytes = await run.page.evaluate(() => performance.getEntriesByType('resource')
      .concat(performance.getEntriesByType('navigation')).reduce((n, e) => n + (e.encodedBodySize || 0), 0));
    check(await fitted(run.page, phone.viewport), 'phone: the design area fills the portrait viewport\'s width, centred, 2:3');
    await waitFrames(run.page, 45);
    await run.page.screenshot({ path: join(out, 'browser-phone-main-menu.png') });
    await run.page.keyboard.press('Escape');
    await waitFrames(run.page, 60);
    const play = locateTargets(join(src, 'tests/scripts/demo.txt'), ['--seed', '1']).find((p) => p.target === 'play');
    const at = await toPage(run.page, play.x, play.y);
    const from = run.events.length;
    const f = finger(run.page, true);
    await f.down(at);
    await waitFrames(run.page, 1);
    await f.up(at);
    check(await waitFor(run, 'scene', { name: 'GamePlaySceneSelection' }, from, 20), 'phone: a touch tap on play opens the level map');
    await context.close();
  }

  // 2. Desktop: the design area fitted in a landscape window, a click opens the level map.
  {
    const context = await browser.newContext(desktop);
    const run = await openPage(context, '?trace=console');
    check(await waitFor(run, 'scene', { name: 'MainMenu' }, 0, 40), 'desktop: the main menu comes');
    check(await fitted(run.page, desktop.viewport), 'desktop: the design area fills the landscape viewport\'s height, centred, 2:3');
    // The browser's back (gesture or button) is the back key: it closes the policy panel.
    await waitFrames(run.page, 45);
    await run.page.evaluate(() => history.back());
    await waitFrames(run.page, 60);
    check(run.page.url().includes('trace=console'), 'desktop: going back keeps the page');
    await run.page.screenshot({ path: join(out, 'browser-desktop-main-menu.png') });
    const play = locateTargets(join(src, 'tests/scripts/demo.txt'), ['--seed', '1']).find((p) => p.target === 'play');
    const at = await toPage(run.page, play.x, play.y);
    const from = run.events.length;
    const mouse = finger(run.page, false);
    await mouse.down(at);
    await waitFrames(run.page, 1);
    await mouse.up(at);
    check(await waitFor(run, 'scene', { name: 'GamePlaySceneSelection' }, from, 20), 'desktop: a click on play opens the level map');
    await waitFrames(run.page, 150);
    await run.page.screenshot({ path: join(out, 'browser-desktop-level-map.png') });
    await context.close();
  }

  // 3. Level 1 by touch taps on the phone, to its level-complete popup.
  {
    const context = await browser.newContext(phone);
    const args = ['--start', 'GamePlaySceneSelection', '--seed', '7'];
    const run = await openPage(context, '?trace=console&start=GamePlaySceneSelection&seed=7');
    check(await waitFor(run, 'scene', { name: 'GamePlaySceneSelection' }, 0, 40), 'level 1: the level map comes');
    const firstFrame = await frames(run.page);
    let error = '';
    try {
      await playScript(run, join(src, 'tests/scripts/level1.txt'), args, true);
    } catch (e) {
      error = String(e.message || e);
    }
    const popup = run.events.find((e) => matches(e, 'anim', { file: 'levelUpMenu.csb', name: 'enter' }));
    check(!error && popup, `level 1: played by touch taps to its level-complete popup ${error}`);
    await waitFrames(run.page, 60);
    await run.page.screenshot({ path: join(out, 'browser-phone-level1-complete.png') });
    const times = await run.page.evaluate(() => window.vrFrameTimes.slice());
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    figures.level1FrameMsMedian = median(gaps);
    figures.level1Frames = (await frames(run.page)) - firstFrame;
    check(!run.events.some((e) => e.ev === 'missing'), 'level 1: nothing missing');
    await context.close();
  }

  // 4. The settings store survives a reload: the engine's check scene counts its visits.
  {
    const context = await browser.newContext(desktop);
    const run = await openPage(context, '?trace=console&start=EngineTestScene');
    const first = await waitFor(run, 'log', { text: 'test scene: visit 1' }, 0, 40);
    await run.page.waitForFunction(() => window.vrSync && !window.vrSync.running && !window.vrSync.again);
    await waitFrames(run.page, 10);
    await run.page.waitForFunction(() => !window.vrSync.running && !window.vrSync.again);
    run.events.length = 0;
    await run.page.reload();
    const second = await waitFor(run, 'log', { text: 'test scene: visit 2' }, 0, 40);
    check(first && second, 'reload: the store kept what the first visit wrote (visit 1, then visit 2)');
    await context.close();
  }

  // 5. The house-ad popup shows the picture downloaded from the CORS fixture server.
  {
    const context = await browser.newContext(phone);
    const server = `http://127.0.0.1:${promoPort}/onoff`;
    const run = await openPage(context, `?trace=console&promo-server=${encodeURIComponent(server)}`);
    const picture = `http://127.0.0.1:${promoPort}/pictures/ad.png`;
    const got = await waitFor(run, 'download-done', { url: picture, ok: 'true' }, 0, 40);
    check(got, `house ad: its picture arrived from the promotion server (${picture})`);
    const shown = await waitFor(run, 'anim', { file: 'mainAdPort.csb' }, 0, 40);
    check(shown, 'house ad: the popup opens');
    await waitFrames(run.page, 45);
    await run.page.screenshot({ path: join(out, 'browser-phone-house-ad.png') });
    await context.close();
  }
} catch (e) {
  failed++;
  console.log(`FAILED: ${e.stack || e}`);
} finally {
  await browser.close();
  pageServer.close();
  promo.stdin.end();
  rmSync(scratch, { recursive: true, force: true });
}

console.log(`figures: ${JSON.stringify(figures)}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
