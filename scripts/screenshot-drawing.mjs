// The page's picture of a drawing opened, for the documentation (scripts/draw-entities.sh;
// not a test): the page fresh, the drawing opened as a person opens it (Open), the holes
// dimensioned with All holes, the rows placed where the X Y pairs say.
// Usage (from a folder with playwright-core, e.g. build/wasm/browser):
//   node screenshot-drawing.mjs <index.html> <drawing.dxf> <out.png> [X-ROW-X X-ROW-Y Y-ROW-X Y-ROW-Y]
import {chromium} from 'playwright-core';
import {pathToFileURL} from 'node:url';

const [pageFile, drawing, output, ...places] = process.argv.slice(2);
const rows = [];
for (let i = 0; i + 1 < places.length; i += 2) rows.push([Number(places[i]), Number(places[i + 1])]);
const browser = await chromium.launch({executablePath: process.env.OM_CHROMIUM || '/usr/bin/chromium'});
const page = await browser.newPage({viewport: {width: 1000, height: 640}});
await page.goto(pathToFileURL(pageFile).href);
await page.waitForSelector('body[data-ready="true"]');
const settled = () => page.waitForFunction(() => !window.ordinateMarker.busy());
await page.locator('#open').setInputFiles(drawing);
await settled();
await page.getByRole('button', {name: 'All holes'}).click();
await settled();
// The rows placed by the mouse: the X row below the part, the Y row left of it (drawing units).
const pixel = (x, y) => page.evaluate(([x, y]) => {
    const view = window.ordinateMarker.view();
    const box = document.getElementById('drawing').getBoundingClientRect();
    return {x: box.left + view.ox + x * view.scale, y: box.top + view.oy - y * view.scale};
}, [x, y]);
for (const [x, y] of rows) {
    const at = await pixel(x, y);
    await page.mouse.move(at.x, at.y, {steps: 3});
    await settled();
    await page.mouse.click(at.x, at.y);
    await settled();
}
await page.screenshot({path: output});
await browser.close();
