// The page draws the module's marks, as the SVG does: each tick 4 pixels each way across
// its leader, the origin's cross 10 pixels each way, in the module's style (the scene's),
// not in sizes of the page's own.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {done, downloaded, openPage, setUp, tearDown} from './support.mjs';

before(setUp);
after(tearDown);

// Every line the live canvas strokes, in the drawing's pixels, with its colour.
function recordStrokes() {
    const lines = [];
    window.strokedLines = lines;
    const proto = CanvasRenderingContext2D.prototype;
    const {moveTo, lineTo, beginPath, stroke} = proto;
    proto.beginPath = function () {
        this.points = [];
        return beginPath.call(this);
    };
    proto.moveTo = function (x, y) {
        this.points = [[x, y]];
        return moveTo.call(this, x, y);
    };
    proto.lineTo = function (x, y) {
        (this.points ||= []).push([x, y]);
        return lineTo.call(this, x, y);
    };
    proto.stroke = function () {
        if (this.points?.length > 1) lines.push({points: this.points, colour: this.strokeStyle});
        return stroke.call(this);
    };
}

test('the ticks and the origin\'s cross are the SVG\'s', async () => {
    const first = await openPage();
    await first.context.addInitScript(recordStrokes);
    await first.page.close();
    const shown = await openPage('?session=plate', {context: first.context});
    const {page} = shown;
    const style = await page.evaluate(() => window.ordinateMarker.scene().style);

    // The module's own picture: its ticks 8 pixels long, its cross 20 each way.
    const svg = (await downloaded(page, 'SVG')).text;
    const groups = svg.match(/<g class="dimension"[^]*?<\/g>/g);
    assert.ok(groups.length >= 4, svg);
    const lengthOf = (line) => {
        const [x1, y1, x2, y2] = ['x1', 'y1', 'x2', 'y2'].map((name) => Number(line.match(` ${name}="([-0-9.]+)"`)[1]));
        return Math.hypot(x2 - x1, y2 - y1);
    };
    for (const group of groups) {
        const lines = group.match(/<line [^>]*>/g);
        assert.ok(Math.abs(lengthOf(lines[lines.length - 1]) - 8) < 0.02, group);
    }
    const origin = svg.match(/<g class="origin">[^]*?<\/g>/)[0];
    for (const line of origin.match(/<line [^>]*>/g)) assert.ok(Math.abs(lengthOf(line) - 20) < 0.02, origin);

    // The page's dimensions: the tick across the leader's end, 4 pixels each way.
    const ticks = await page.evaluate(() => {
        const view = window.ordinateMarker.view();
        return window.ordinateMarker.scene().dimensions.map((d) => {
            const lines = [...document.querySelectorAll(`#drawing g.dimension[data-id="${d.id}"] line`)];
            const tick = lines[lines.length - 1];
            const at = ['x1', 'y1', 'x2', 'y2'].map((name) => Number(tick.getAttribute(name)));
            return {at, end: [view.ox + d.labelAt[0] * view.scale, view.oy - d.labelAt[1] * view.scale], axis: d.axis};
        });
    });
    assert.ok(ticks.length >= 4);
    for (const {at: [x1, y1, x2, y2], end: [x, y], axis} of ticks) {
        const [dx1, dy1, dx2, dy2] = axis === 'x' ? [-4, 0, 4, 0] : [0, -4, 0, 4];
        for (const [got, want] of [[x1, x + dx1], [y1, y + dy1], [x2, x + dx2], [y2, y + dy2]])
            assert.ok(Math.abs(got - want) < 1e-9, `${axis}: ${[x1, y1, x2, y2]} about ${[x, y]}`);
    }

    // The origin on the live canvas: its cross 10 pixels each way, in the origin's colour.
    const strokes = await page.evaluate(() => {
        const view = window.ordinateMarker.view();
        const [ox, oy] = window.ordinateMarker.scene().origins[0];
        return {lines: window.strokedLines, at: [view.ox + ox * view.scale, view.oy - oy * view.scale]};
    });
    const [x, y] = strokes.at;
    const arms = strokes.lines.filter(({points, colour}) => colour === style.originColour && points.length === 2 &&
        Math.abs((points[0][0] + points[1][0]) / 2 - x) < 2 && Math.abs((points[0][1] + points[1][1]) / 2 - y) < 2);
    const last = arms.slice(-2).map(({points}) => points.flat());
    assert.deepEqual(last, [[x - 10, y, x + 10, y], [x, y - 10, x, y + 10]]);
    await done(shown);
});
