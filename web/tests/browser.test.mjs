// The browser build end to end, in Debian's Chromium driven by playwright-core: the bot plays level 1,
// the page is reloaded, and level 2 must follow with the money kept; the page must show the game.
//
// Needs build/web (scripts/web-setup, then the web preset built). Environment:
//   COIN_WEB_DIR   the built page (default: build/web of this checkout)
//   COIN_CHROMIUM  the browser (default: chromium on PATH)
//   COIN_WEB_SHOTS where screenshots go (default: build/web-test)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const siteDir = process.env.COIN_WEB_DIR || path.join(root, 'build/web');
const shotsDir = process.env.COIN_WEB_SHOTS || path.join(root, 'build/web-test');
const levelLine = /^level (\d+) complete: coins=(\d+) earned=\$(\S+) money=\$(\S+) sim=([\d.]+)s$/;
const startLine = /^coin-cascade: level (\d+) started, money \$(\S+)$/;

function findChromium() {
  if (process.env.COIN_CHROMIUM) {
    return process.env.COIN_CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // next name
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium or set COIN_CHROMIUM)');
}

// The page's own server on a free port; resolves to [address, process].
function serve() {
  const server = spawn('python3', [path.join(root, 'web/serve.py'), siteDir, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`the page server exited (${code})`)));
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (text) => resolve([text.trim(), server]));
  });
}

// Collects the page's console lines; next(pattern) waits for the first line after the last match.
function consoleReader(page) {
  const lines = [];
  const waiters = [];
  let seen = 0;
  page.on('console', (message) => {
    lines.push(message.text());
    for (const w of waiters.splice(0)) {
      w();
    }
  });
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  return {
    lines,
    async next(pattern, timeoutMs) {
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        for (; seen < lines.length; ++seen) {
          const m = pattern.exec(lines[seen]);
          if (m) {
            ++seen;
            return m;
          }
        }
        const left = deadline - Date.now();
        if (left <= 0) {
          throw new Error(`no console line like ${pattern} in ${timeoutMs / 1000} s; the page said:\n` +
            lines.slice(-30).join('\n'));
        }
        await new Promise((resolve) => {
          const timer = setTimeout(resolve, Math.min(left, 1000));
          waiters.push(() => { clearTimeout(timer); resolve(); });
        });
      }
    },
  };
}

// What a screenshot shows, measured in a blank page: distinct colours (4 bits a channel) and the share
// of the commonest one.
async function measure(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const counts = new Map();
      for (let i = 0; i < pixels.length; i += 4) {
        const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const commonest = Math.max(...counts.values());
      return { width: image.width, height: image.height, colours: counts.size,
        commonest: commonest / (pixels.length / 4) };
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}

test('the bot plays a level, and the next one follows a reload with the money kept', { timeout: 420_000 },
  async (t) => {
    const [address, server] = await serve();
    t.after(() => server.kill());
    const browser = await chromium.launch({
      executablePath: findChromium(),
      args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
    });
    t.after(() => browser.close());
    const page = await browser.newPage({ viewport: { width: 540, height: 960 } });
    const log = consoleReader(page);
    const url = `${address}?seed=7&autoplay=1&levels=1`;
    mkdirSync(shotsDir, { recursive: true });

    await page.goto(url);
    const fresh = await log.next(startLine, 60_000);
    assert.equal(fresh[1], '1', `a new player starts at level 1: ${fresh[0]}`);
    const first = await log.next(levelLine, 180_000);
    assert.equal(first[1], '1', first[0]);
    await log.next(/^coin-cascade: run ended \(exit code 0\)$/, 10_000);
    await page.waitForFunction(() => Module.coinSaved() && Module.coinSyncs > 0, null, { timeout: 10_000 });
    const stats = await page.evaluate(() => Module.coinStats);
    t.diagnostic(`level 1: ${first[0]}`);
    t.diagnostic(`frames: ${stats.frames}, interval ${stats.intervalMs.toFixed(1)} ms, main-thread work ` +
      `${stats.workMs.toFixed(2)} ms (worst ${stats.workMaxMs.toFixed(1)} ms)`);

    // A new page load: what the game knows now came back from IndexedDB.
    await page.reload();
    const resumed = await log.next(startLine, 60_000);
    assert.equal(resumed[1], '2', `the level was not kept: ${resumed[0]}`);
    assert.equal(resumed[2], first[4], `the money was not kept: $${first[4]} after level 1, then ${resumed[0]}`);
    await page.waitForFunction(() => Module.coinStats && Module.coinStats.frames >= 120, null,
      { timeout: 60_000 });
    const png = await page.screenshot({ type: 'png' });
    writeFileSync(path.join(shotsDir, 'level2.png'), png);
    const second = await log.next(levelLine, 240_000);
    assert.equal(second[1], '2', second[0]);
    t.diagnostic(`level 2: ${second[0]}`);
    writeFileSync(path.join(shotsDir, 'level2-end.png'), await page.screenshot({ type: 'png' }));

    // The game, not a blank or single-coloured canvas.
    const seen = await measure(browser, png);
    t.diagnostic(`screenshot: ${seen.width} x ${seen.height}, ${seen.colours} colours, commonest ` +
      `${(100 * seen.commonest).toFixed(0)} %`);
    assert.ok(seen.colours >= 40 && seen.commonest < 0.8, `the page looks blank: ${JSON.stringify(seen)}`);
    assert.deepEqual(log.lines.filter((line) => /page error|fatal|could not/i.test(line)), []);
  });

test('a second tab waits while the game is open in another one, then plays once that one is closed',
  { timeout: 300_000 }, async (t) => {
    const [address, server] = await serve();
    t.after(() => server.kill());
    const browser = await chromium.launch({
      executablePath: findChromium(),
      args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
    });
    t.after(() => browser.close());
    // One profile: the tabs share the site's storage, as a player's tabs do.
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const first = await context.newPage();
    const firstLog = consoleReader(first);
    await first.goto(`${address}?seed=7&autoplay=1`);
    await firstLog.next(startLine, 60_000);

    const second = await context.newPage();
    const secondLog = consoleReader(second);
    await second.goto(`${address}?seed=7&autoplay=1`);
    await secondLog.next(/^coin-cascade: the game is already open in another tab$/, 60_000);
    assert.match(await second.textContent('#message'), /already open in another tab/);
    assert.equal(secondLog.lines.filter((line) => startLine.test(line)).length, 0,
      'the second tab must not play on the first one\'s store');

    await first.close();
    const started = await secondLog.next(startLine, 60_000);
    t.diagnostic(`after the first tab closed: ${started[0]}`);
    assert.ok(await second.isHidden('#overlay'), 'the message goes once the game starts');
  });
