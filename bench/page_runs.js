// Times the page's run of a 50 x 50 matrix with «Показывать шаги», «Точные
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

// The matrices of the page's tests: the same linear congruential draw.
function matrix(element) {
  let seed = 20261220;
  const random = (size) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % size;
  };
  let text = '50\n';
  for (let i = 0; i < 50; ++i) text += Array.from({ length: 50 }, (_, j) => element(random, i, j)).join(' ') + '\n';
  return text;
}

const matrices = [
  ['integers -9 .. 9', matrix((random) => random(19) - 9)],
  ['decimals with three places, -10 .. 10', matrix((random) => ((random(20001) - 10000) / 1000).toFixed(3))],
  ['a dominant diagonal of 60, integers -8 .. 8', matrix((_, i, j) => (i === j ? 60 : ((i * 7 + j * 13) % 17) - 8))],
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
