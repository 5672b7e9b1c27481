// The page's pictures of a person's first use for the documentation (not a test): opened
// fresh, and All holes done on examples/part.dxf with the rows placed by the mouse.
// Usage (from a folder with playwright-core, e.g. build/wasm/browser):
//   node screenshot-person.mjs <index.html> <out-dir> <part.dxf>
import {chromium} from 'playwright-core';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';

const [pageFile, outDir, part] = process.argv.slice(2);
const browser = await chromium.launch({executablePath: process.env.OM_CHROMIUM || '/usr/bin/chromium'});
const page = await browser.newPage({viewport: {width: 1000, height: 640}});
await page.goto(pathToFileURL(pageFile).href);
await page.waitForSelector('body[data-ready="true"]');
const settled = () => page.waitForFunction(() => !window.ordinateMarker.busy());
await page.screenshot({path: join(outDir, 'web-fresh.png')});

await page.locator('#open').setInputFiles(part);
await settled();
await page.getByRole('button', {name: 'All holes'}).click();
await settled();
const extents = await page.evaluate(() => window.ordinateMarker.scene().bounds);
const pixel = (x, y) => page.evaluate(([x, y]) => {
    const view = window.ordinateMarker.view();
    const box = document.getElementById('drawing').getBoundingClientRect();
    return {x: box.left + view.ox + x * view.scale, y: box.top + view.oy - y * view.scale};
}, [x, y]);
// As a person places a row beyond the view: the cursor to the area's edge, where the
// preview makes the view grow, until the row's place is in the area.
async function reach(x, y) {
    const box = await page.evaluate(() => {
        const b = document.getElementById('drawing').getBoundingClientRect();
        return {left: b.left, top: b.top, right: b.right, bottom: b.bottom};
    });
    const clamp = (v, low, high) => Math.min(Math.max(v, low), high);
    for (let tries = 0; tries < 30; tries++) {
        const at = await pixel(x, y);
        if (at.x > box.left && at.x < box.right - 1 && at.y > box.top && at.y < box.bottom - 1) {
            await page.mouse.move(at.x, at.y, {steps: 4});
            await settled();
            // Done once the view stayed as it was: the motion there may have grown it.
            const now = await pixel(x, y);
            if (Math.abs(now.x - at.x) < 0.5 && Math.abs(now.y - at.y) < 0.5) return at;
            continue;
        }
        const jiggle = tries % 2;
        await page.mouse.move(clamp(at.x, box.left + 2 + jiggle, box.right - 3 - jiggle),
            clamp(at.y, box.top + 2 + jiggle, box.bottom - 3 - jiggle), {steps: 4});
        await settled();
    }
    throw new Error(`(${x}, ${y}) never came into view`);
}
// The rows an eighth of the part's larger side beyond it, below and to its left.
const [minX, minY, maxX, maxY] = extents;
const margin = Math.max(maxX - minX, maxY - minY) / 8;
for (const [x, y] of [[(minX + maxX) / 2, minY - margin], [minX - margin, (minY + maxY) / 2]]) {
    const at = await reach(x, y);
    await page.mouse.click(at.x, at.y);
    await settled();
}
await page.mouse.move(5, 5);
await page.screenshot({path: join(outDir, 'web-all-holes.png')});
await browser.close();
