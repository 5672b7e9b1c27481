// The page's picture for the documentation (scripts/screenshot-web.sh; not a test): the
// plate played, a new use begun with the mouse, the cursor over the X row's place.
// Usage: node screenshot-page.mjs <index.html> <out.png>
import {chromium} from 'playwright-core';
import {pathToFileURL} from 'node:url';

const [page_, output] = process.argv.slice(2);
const browser = await chromium.launch({executablePath: process.env.OM_CHROMIUM || '/usr/bin/chromium'});
const page = await browser.newPage({viewport: {width: 1000, height: 640}});
await page.goto(`${pathToFileURL(page_).href}?session=plate`);
await page.waitForSelector('body[data-ready="true"]');
const pixel = (x, y) => page.evaluate(([x, y]) => {
    const view = window.ordinateMarker.view();
    const box = document.getElementById('drawing').getBoundingClientRect();
    return {x: box.left + view.ox + x * view.scale, y: box.top + view.oy - y * view.scale};
}, [x, y]);
const settled = () => page.waitForFunction(() => !window.ordinateMarker.busy());
// Two notches of the wheel out, so the rows have room.
const middle = await pixel(60, 40);
await page.mouse.move(middle.x, middle.y);
await page.mouse.wheel(0, 100);
await page.mouse.wheel(0, 100);
async function click(x, y, button = 'left') {
    const at = await pixel(x, y);
    await page.mouse.move(at.x, at.y, {steps: 3});
    await settled();
    await page.mouse.click(at.x, at.y, {button});
    await settled();
}
await click(0, 0);
for (const [x, y] of [[20, 20], [60, 60], [100, 40], [45, 70]]) await click(x, y);
await click(60, 40, 'right');
const above = await pixel(50, 100);
await page.mouse.move(above.x, above.y, {steps: 5});
await settled();
await page.screenshot({path: output});
await browser.close();
