// The page's speed in a cursor motion (scripts/benchmark-web.sh, docs/performance.md):
// the command led to its X placement step with 50 picked points, then real pointer
// moves over the drawing, each timed by the page itself (?bench): from the handler's
// start to the drawing's DOM updated, the module call that delivers the move, and the
// style, layout and paint of the frame that shows it. Not a test: it prints figures.
//   node bench-motion.mjs [--motions N] [--warm-up N] [--profile FILE]
// Writes its figures as JSON to $OM_BROWSER_OUT/motion.json.
import {openPage, done, outDir, setUp, settled, tearDown, write} from './support.mjs';

const options = {motions: 2000, warmUp: 200, profile: ''};
for (let i = 2; i < process.argv.length; i += 2) {
    const [name, value] = [process.argv[i], process.argv[i + 1]];
    if (name === '--motions') options.motions = Number(value);
    else if (name === '--warm-up') options.warmUp = Number(value);
    else if (name === '--profile') options.profile = value;
    else throw new Error(`bench-motion.mjs: unknown option ${name}`);
}
const kPoints = 50;

// The native benchmark's scattered layout (bench/PreviewCases.cpp): mt19937 seeded 12345
// and uniform_real_distribution(-500, 500) as libstdc++ computes it (two 32-bit draws per
// double, summed in double), x then y for each point.
function mt19937(seed) {
    const state = new Uint32Array(624);
    state[0] = seed >>> 0;
    for (let i = 1; i < 624; i++) {
        const previous = state[i - 1] ^ (state[i - 1] >>> 30);
        state[i] = (Math.imul(1812433253, previous) + i) >>> 0;
    }
    let index = 624;
    return () => {
        if (index >= 624) {
            for (let i = 0; i < 624; i++) {
                const y = (state[i] & 0x80000000) | (state[(i + 1) % 624] & 0x7fffffff);
                state[i] = state[(i + 397) % 624] ^ (y >>> 1) ^ (y & 1 ? 0x9908b0df : 0);
            }
            index = 0;
        }
        let y = state[index++];
        y ^= y >>> 11;
        y = (y ^ ((y << 7) & 0x9d2c5680)) >>> 0;
        y = (y ^ ((y << 15) & 0xefc60000)) >>> 0;
        return (y ^ (y >>> 18)) >>> 0;
    };
}

function scatteredPoints(count) {
    const next = mt19937(12345);
    const coordinate = () => {
        let r = (next() + next() * 4294967296) / 18446744073709551616;
        if (r >= 1) r = 1 - Number.EPSILON / 2;
        return -500 + 1000 * r;
    };
    const points = [];
    for (let k = 0; k < count; k++) {
        const x = coordinate();
        points.push([x, coordinate()]);
    }
    return points;
}

// The origin, the points, the confirm: the X placement step waits for the cursor.
function session(points) {
    const lines = ['# the page benchmark: 50 scattered points, then the X placement step', 'registry clear', 'pick 0 0'];
    for (const [x, y] of points) lines.push(`pick ${x} ${y}`);
    lines.push('confirm');
    return lines.join('\n') + '\n';
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
function summary(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return {median: quantile(sorted, 0.5), p95: quantile(sorted, 0.95), max: sorted[sorted.length - 1]};
}

await setUp();
const shown = await openPage('?bench');
const {page} = shown;
const points = scatteredPoints(kPoints);
await page.setInputFiles('#open', {name: 'bench-50.session', mimeType: 'text/plain', buffer: Buffer.from(session(points))});
await settled(page);
const before = await page.evaluate(() => ({state: window.ordinateMarker.state(), box: (() => {
    const box = document.getElementById('drawing').getBoundingClientRect();
    return {left: box.left, top: box.top, width: box.width, height: box.height};
})()}));
if (!before.state.running || !before.state.echo || before.state.echo.kind !== 4)
    throw new Error(`bench-motion.mjs: not in a placement step: ${JSON.stringify(before.state)}`);

// A zigzag over the drawing, a few pixels a motion, never the same pixel twice in a row.
const {left, top, width, height} = before.box;
function position(k) {
    const columns = Math.floor((width - 40) / 3);
    const row = Math.floor(k / columns);
    const column = k % columns;
    const x = row % 2 ? width - 20 - 3 * column : 20 + 3 * column;
    const y = 20 + ((row * 37) % Math.max(1, height - 40)) + (column % 7);
    return [left + x, top + y];
}

const client = options.profile ? await page.context().newCDPSession(page) : null;
const total = options.warmUp + options.motions;
for (let k = 0; k < total; k++) {
    if (k === options.warmUp) {
        await settled(page);
        await page.evaluate(() => { window.ordinateMarker.motionTimes().length = 0; });
        if (client) {
            await client.send('Profiler.enable');
            await client.send('Profiler.start');
        }
    }
    const [x, y] = position(k);
    await page.mouse.move(x, y);
}
await settled(page);
// Two frames more, so that the last motions' frames have been painted.
await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0)))));
if (client) {
    const {profile} = await client.send('Profiler.stop');
    write(options.profile, JSON.stringify(profile));
}
const times = await page.evaluate(() => window.ordinateMarker.motionTimes());
const scene = await page.evaluate(() => ({previews: window.ordinateMarker.scene().previews.length, state: window.ordinateMarker.state()}));
await done(shown);
await tearDown();

const timed = times.filter((t) => t.painted !== undefined && t.eventDone !== undefined);
if (timed.length < options.motions * 0.9)
    throw new Error(`bench-motion.mjs: only ${timed.length} of ${options.motions} motions reached the drawing`);
if (scene.previews !== kPoints)
    throw new Error(`bench-motion.mjs: ${scene.previews} preview dimensions, not ${kPoints}`);
const parts = {
    // the handler's start to the drawing's DOM updated for this motion
    handler: timed.map((t) => t.drawn - t.start),
    // of it: the module call that delivers the move (the plug-in and the stand-in host)
    module: timed.map((t) => t.eventDone - t.event),
    // the drawing's scene and state out of the module, as JSON, and parsed
    scene: timed.map((t) => t.read - t.eventDone),
    // the DOM: the drawing drawn for the answer (the live canvas painted), and what came before the call
    dom: timed.map((t) => t.event - t.start + (t.drawn - t.read)),
    // the frame that shows it: style, layout and paint
    render: timed.map((t) => t.painted - t.frame),
    // the work for one motion: the handler and its frame's rendering
    updated: timed.map((t) => t.drawn - t.start + (t.painted - t.frame)),
    // the handler's start to the frame painted, the wait for the frame included
    latency: timed.map((t) => t.painted - t.start),
};
const figures = {motions: timed.length, points: kPoints, previews: scene.previews, step: scene.state.step};
for (const [name, values] of Object.entries(parts)) figures[name] = summary(values);
const moduleShare = timed.map((t) => (t.eventDone - t.event) / (t.drawn - t.start + (t.painted - t.frame)));
figures.moduleShare = summary(moduleShare);
write('motion.json', JSON.stringify(figures, null, 2) + '\n');
console.log(JSON.stringify(figures));
console.error(`bench-motion.mjs: ${timed.length} motions timed, figures in ${outDir}/motion.json`);
