// What the page's tests share: Debian's Chromium started headless by playwright-core,
// the page from a little static server of its own or from its file, every console
// error and uncaught exception counted, and the runner (ryn-host) to compare with.
import {chromium} from 'playwright-core';
import {execFileSync} from 'node:child_process';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {dirname, join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import assert from 'node:assert/strict';

// Set by CTest (tests/browser/CMakeLists.txt).
export const pageFile = resolve(process.env.OM_PAGE);
export const sourceDir = resolve(process.env.OM_SOURCE_DIR);
export const outDir = resolve(process.env.OM_BROWSER_OUT);
const runner = JSON.parse(process.env.OM_RUNNER);  // the command that runs ryn-host
mkdirSync(outDir, {recursive: true});

export const checkBox = 12014;
export const layerEdit = 12015;

let browser = null;
let server = null;
let address = null;

export async function setUp() {
    browser = await chromium.launch({executablePath: process.env.OM_CHROMIUM || '/usr/bin/chromium'});
    const page = readFileSync(pageFile);
    server = createServer((request, response) => {
        const path = new URL(request.url, 'http://x').pathname;
        if (path !== '/' && path !== '/index.html') {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'}).end(page);
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    address = `http://127.0.0.1:${server.address().port}/`;
}

export async function tearDown() {
    await browser?.close();
    await new Promise((done) => (server ? server.close(done) : done()));
}

// A fresh page (its own context: an empty local storage) at `query`; served, or from
// its file with {file: true}. Every console error and uncaught exception is kept in
// `problems`, which the test checks at its end (see done()).
export async function openPage(query = '', {file = false, context = null} = {}) {
    const own = context ?? (await browser.newContext({viewport: {width: 1100, height: 760}, acceptDownloads: true}));
    const page = await own.newPage();
    const problems = [];
    page.on('console', (message) => {
        if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
    const url = (file ? pathToFileURL(pageFile).href : address) + query;
    await page.goto(url);
    await page.waitForSelector('body[data-ready="true"]');
    return {page, context: own, problems};
}

export async function done({page, context, problems}, {keepContext = false} = {}) {
    await page.close();
    if (!keepContext) await context.close();
    assert.deepEqual(problems, [], 'no console error and no uncaught exception');
}

// The page's pixel of a drawing point, relative to the page.
export async function pixelOf(page, x, y) {
    return page.evaluate(([x, y]) => {
        const view = window.ordinateMarker.view();
        const box = document.getElementById('drawing').getBoundingClientRect();
        return {x: box.left + view.ox + x * view.scale, y: box.top + view.oy - y * view.scale};
    }, [x, y]);
}

// Moves the mouse to a drawing point, off by `off` pixels, as a person does: while the
// point lies beyond the drawing area, to the area's edge nearest it first, where the
// preview's row makes the view grow (what an event makes appear is kept in view), until
// the point is within the area. Answers the pixel it reached.
export async function reach(page, x, y, {steps = 4, off = [0, 0]} = {}) {
    const box = await page.evaluate(() => {
        const b = document.getElementById('drawing').getBoundingClientRect();
        return {left: b.left, top: b.top, right: b.right, bottom: b.bottom};
    });
    const clamp = (v, low, high) => Math.min(Math.max(v, low), high);
    for (let tries = 0; tries < 30; tries++) {
        const at = await pixelOf(page, x, y);
        const target = {x: at.x + off[0], y: at.y + off[1]};
        const inside = target.x >= box.left + 1 && target.x <= box.right - 2 &&
            target.y >= box.top + 1 && target.y <= box.bottom - 2;
        if (inside) {
            await page.mouse.move(target.x, target.y, {steps});
            await settled(page);
            // Done once the view stayed as it was: the motion there may have grown it.
            const now = await pixelOf(page, x, y);
            if (Math.abs(now.x - at.x) < 0.5 && Math.abs(now.y - at.y) < 0.5) return target;
            continue;
        }
        // A pixel apart each time, so that each is a new motion.
        const jiggle = tries % 2;
        await page.mouse.move(clamp(target.x, box.left + 2 + jiggle, box.right - 3 - jiggle),
            clamp(target.y, box.top + 2 + jiggle, box.bottom - 3 - jiggle), {steps});
        await settled(page);
    }
    throw new Error(`(${x}, ${y}) never came into the drawing area`);
}

// Waits until the page has handled every event given to it.
export async function settled(page) {
    await page.waitForFunction(() => !window.ordinateMarker.busy());
}

// What a download button gives.
export async function downloaded(page, name) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', {name}).click()]);
    const path = join(outDir, download.suggestedFilename());
    await download.saveAs(path);
    return {path, text: readFileSync(path, 'utf8')};
}

// ryn-host SESSION with the given options; its exit code must be 0.
export function runHost(session, options = []) {
    const [program, ...first] = runner;
    return execFileSync(program, [...first, session, ...options], {encoding: 'utf8'});
}

export function write(name, text) {
    const path = join(outDir, name);
    mkdirSync(dirname(path), {recursive: true});
    writeFileSync(path, text);
    return path;
}

export const read = (path) => readFileSync(path, 'utf8');

// A journal's host calls and the plug-in's key: without the lines that name the session,
// echo the script or tell what the page, the window or the dialog did.
export function hostCalls(journal) {
    return journal.split('\n').filter((line) => !/^(session|script \d+|note|window|page|dialog): /.test(line));
}

// The dialog as the page shows it.
export async function dialogLook(page) {
    return page.evaluate(() => {
        const dialog = document.getElementById('settings');
        const body = document.getElementById('settings-body');
        const controls = {};
        for (const node of body.children) {
            const input = node.querySelector('input') || node;
            controls[node.dataset.id] = {
                checked: input.type === 'checkbox' ? input.checked : undefined,
                enabled: !input.disabled,
                value: input.type === 'text' ? input.value : undefined,
                focused: node.classList.contains('focused'),
            };
        }
        return {open: dialog.open, modal: dialog.matches(':modal'), controls};
    });
}
