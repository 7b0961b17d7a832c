// Times the page's run of a matrix with «Показывать шаги», «Точные
// дроби» and «Матрицы таблицами» in headless Chromium: from the paste of the
// matrix to its last line, the key prompt, the fastest of five runs for
// each matrix, and the longest the page took meanwhile to answer a question
// from outside (an evaluate). Needs the web build and its test packages:
//   cmake --workflow --preset web
//   NODE_PATH=build/web/npm/node_modules node bench/page_runs.js [SITE_DIR]
// (SITE_DIR defaults to build/web/site; CHROMIUM to /usr/bin/chromium).
'use strict';
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const puppeteer = require('puppeteer-core');

const site = process.argv[2] || 'build/web/site';
const repetitions = 5;

// The matrices of the page's tests: the same linear congruential draw, and
// digits from the Park-Miller generator, as bench/exact_ratios.sh draws its
// matrices of the same names.
function matrix(element, n = 50) {
  let seed = 20261220;
  const random = (size) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % size;
  };
  let digitSeed = 20261220;
  const digits = (count) => {
    let text = '';
    for (let d = 0; d < count; ++d) {
      digitSeed = (digitSeed * 16807) % 2147483647;
      text += d === 0 ? digitSeed % 9 + 1 : digitSeed % 10;
    }
    return text;
  };
  const draw = { random, digits, seed: () => seed };
  let text = `${n}\n`;
  for (let i = 0; i < n; ++i) text += Array.from({ length: n }, (_, j) => element(draw, i, j)).join(' ') + '\n';
  return text;
}

// Toeplitz: p/q with p from -999 to 999 and q from 1 to 999, one for each
// diagonal, drawn before the cells.
function toeplitz(n = 50) {
  let seed = 20261220;
  const diagonal = new Map();
  for (let k = 1 - n; k < n; ++k) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    diagonal.set(k, `${(seed % 1999) - 999}/${(seed % 999) + 1}`);
  }
  return matrix((_, i, j) => diagonal.get(i - j), n);
}

const matrices = [
  ['integers -9 .. 9', matrix(({ random }) => random(19) - 9)],
  ['decimals with three places, -10 .. 10', matrix(({ random }) => ((random(20001) - 10000) / 1000).toFixed(3))],
  ['a dominant diagonal of 60, integers -8 .. 8', matrix((_, i, j) => (i === j ? 60 : ((i * 7 + j * 13) % 17) - 8))],
  ['Toeplitz of p/q, p from -999 to 999, q from 1 to 999', toeplitz()],
  [
    '30-digit integers and decimals of about 1e-30',
    matrix(({ random, digits, seed }, i, j) => {
      random(1);
      if ((i + j) % 2 === 0) return (seed() % 2 ? '-' : '') + digits(30);
      return `${((seed() % 19999 - 9999) / 1000).toFixed(3)}e-30`;
    }),
  ],
  [
    'fractions of two 4-digit integers',
    matrix(({ random, digits, seed }) => {
      random(1);
      return `${seed() % 2 ? '-' : ''}${digits(4)}/${digits(4)}`;
    }),
  ],
  [
    '12 x 12, fractions of two 100-digit integers',
    matrix(({ random, digits, seed }) => {
      random(1);
      return `${seed() % 2 ? '-' : ''}${digits(100)}/${digits(100)}`;
    }, 12),
  ],
];

// One run in a fresh page: the seconds to the key prompt and the longest
// wait for an evaluate while the run was writing.
async function timeRun(browser, input) {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(path.resolve(site, 'index.html')).href);
  await page.waitForSelector('pre.run input');
  for (const id of ['steps', 'exact', 'tables']) await page.evaluate((id) => document.getElementById(id).click(), id);
  const started = performance.now();
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    const field = document.querySelector('pre.run input');
    field.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, input);
  let longestWait = 0;
  for (;;) {
    const asked = performance.now();
    const ended = await page.evaluate(() => document.querySelector('pre.run .key-prompt') !== null);
    if (ended) break;
    longestWait = Math.max(longestWait, performance.now() - asked);
  }
  const seconds = (performance.now() - started) / 1000;
  await page.close();
  return { seconds, longestWait: longestWait / 1000 };
}

(async () => {
  const args = ['--disable-gpu', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
  });
  for (const [name, input] of matrices) {
    const runs = [];
    for (let k = 0; k < repetitions; ++k) runs.push(await timeRun(browser, input));
    const fastest = Math.min(...runs.map((run) => run.seconds));
    const wait = Math.max(...runs.map((run) => run.longestWait));
    console.log(`${name}: ${fastest.toFixed(2)} s to the last line, the page answering within ${wait.toFixed(2)} s`);
  }
  await browser.close();
})();
