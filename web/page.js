// The page: the plug-in and the stand-in host in the module, the drawing drawn from the
// host's model, the person's mouse and keys handed over as the Windows window hands
// them (docs/web.md), and the settings dialog drawn from the headless dialog's looks.
const SVG = 'http://www.w3.org/2000/svg';
const kRegistryKey = 'OrdinateMarker.registry';
const kSnapPixels = 6;
const kZoomStep = 1.2;
const kLabelBeyondRow = 6;
const kLabelBesideLeader = 4;
// The person's answers to the dialog (PageDialog.cpp has the same numbers).
const kSpace = -1;
const kTab = -2;
const kEnter = -3;
const kEscape = -4;
const kCloseBox = -5;
const kType = -6;
// Dialog units to pixels, as MS Shell Dlg 8 at 96 dpi, a little larger.
const kUnitX = 1.5 * 1.25;
const kUnitY = 1.625 * 1.25;

const $ = (id) => document.getElementById(id);
const drawing = $('drawing');
const examples = JSON.parse($('om-examples').textContent);  // {sessions: {NAME: text}, drawings: {NAME: base64}}

const module = await window.createOrdinateMarker({
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
});
// With ?bench in the address, each motion's times (performance.now()) for
// scripts/benchmark-web.sh; otherwise null, and a motion only tests it.
const motionTimes = new URLSearchParams(location.search).has('bench') ? [] : null;
let busy = false;  // an event is being handled (the dialog may wait inside it)
let inputs = 0;    // the events the host took
// While an event waits in the dialog the module is suspended: nothing may enter it then.
function call(name, ret = 'string', types = [], args = []) {
    if (busy) throw new Error(`${name}: the module is waiting in the settings dialog`);
    return module.ccall(name, ret, types, args);
}

// --- the session -------------------------------------------------------------------

let sessionName = '';
let downloadBase = '';  // the downloads' name when it is not the session's
let scene = JSON.parse(call('om_page_scene'));
let state = JSON.parse(call('om_page_state'));
let view = null;  // drawing (x, y) is at pixel (ox + x * scale, oy - y * scale)
let cursor = null;  // {px, py, x, y} while the cursor is in the drawing

function loadRegistry() {
    const text = localStorage.getItem(kRegistryKey);
    if (text !== null && !call('om_page_set_registry', 'number', ['string'], [text]))
        showInfo(`The settings kept in this browser are unreadable (${call('om_page_errors')}): not used.`);
}

function saveRegistry() {
    localStorage.setItem(kRegistryKey, call('om_page_registry'));
}

function start(name, text) {
    if (busy) return false;
    if (!call('om_page_start', 'number', ['string', 'string'], [name, text])) {
        showInfo(`${name}: not played:\n${call('om_page_errors')}`);
        return false;
    }
    sessionName = name;
    downloadBase = '';
    refresh();
    fit();
    showInfo(name ? `${name} played` : 'An empty drawing');
    return true;
}

async function deliver(kind, x, y, times = null) {
    if (busy) return false;  // a modal dialog's owner drops what arrives meanwhile
    busy = true;
    const wasRunning = state.running;
    try {
        const tolerance = view ? kSnapPixels / view.scale : 0;
        if (times) times.event = performance.now();
        await module.ccall('om_page_event', 'number', ['number', 'number', 'number', 'number'],
            [kind, x, y, tolerance], {async: true});
        if (times) times.eventDone = performance.now();
    } finally {
        busy = false;
        closeDialog();
    }
    refresh(times);
    // After each use, so the settings and the remembered input mode survive a reload.
    if (kind !== 0 || (wasRunning && !state.running)) saveRegistry();
    return true;
}

// The whole scene only when more than the previews may have changed (a cursor motion
// changes only those): the drawing's static part is drawn again only then.
let permanentKey = null;
let permanentDrawn = false;

function refresh(times = null) {
    inputs = call('om_page_inputs', 'number');
    const key = call('om_page_permanent_key');
    if (key !== permanentKey) {
        permanentKey = key;
        scene = JSON.parse(call('om_page_scene'));
        permanentDrawn = false;
    } else {
        Object.assign(scene, JSON.parse(call('om_page_live')));
    }
    state = JSON.parse(call('om_page_state'));
    if (times) times.read = performance.now();
    draw();
    showText($('prompt'), state.prompt);
    showText($('error'), state.error);
    if (times) noteFrame(times);
}

// The DOM is updated; the next frame's callbacks run before its style, layout and
// paint, a message posted from there arrives after them.
function noteFrame(times) {
    times.drawn = performance.now();
    motionTimes.push(times);
    requestAnimationFrame(() => {
        times.frame = performance.now();
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { times.painted = performance.now(); };
        channel.port2.postMessage(0);
    });
}

// A text set only when it changed: setting it lays the page out again.
function showText(node, text) {
    if (node.textContent !== text) node.textContent = text;
}

function showInfo(text) {
    $('info').textContent = text;
}

// --- the view ----------------------------------------------------------------------

// How far a value text may run beyond its row end, in pixels: 13-pixel glyphs are at most
// about 0.62 of that wide. The view keeps this much free on every side, so that no value
// text is cut off at the drawing's edge or under the status line.
function labelRoom(dimensions) {
    let longest = 0;
    for (const d of dimensions) longest = Math.max(longest, d.text.length);
    return longest ? kLabelBeyondRow + longest * 13 * 0.62 + 4 : 0;
}

// The bounds with 8 % room (at least 1) on each side, as the pictures show them, and with
// them the previews, which the bounds leave out, and room for every value text.
function fit() {
    const width = drawing.clientWidth || 800;
    const height = drawing.clientHeight || 600;
    let [minX, minY, maxX, maxY] = scene.bounds || [0, 0, 100, 100];
    const dimensions = [...(scene.dimensions || []), ...(scene.previews || [])];
    for (const d of scene.previews || []) {
        for (const [x, y] of [d.measured, d.labelAt]) {
            if (!Number.isFinite(x) || !Number.isFinite(y)) continue;
            minX = Math.min(minX, x); maxX = Math.max(maxX, x);
            minY = Math.min(minY, y); maxY = Math.max(maxY, y);
        }
    }
    const roomX = Math.max((maxX - minX) * 0.08, 1);
    const roomY = Math.max((maxY - minY) * 0.08, 1);
    minX -= roomX; maxX += roomX; minY -= roomY; maxY += roomY;
    const margin = Math.min(labelRoom(dimensions), Math.min(width, height) / 4);
    const scale = Math.min((width - 2 * margin) / (maxX - minX), (height - 2 * margin) / (maxY - minY));
    view = {
        scale,
        ox: (width - (maxX - minX) * scale) / 2 - minX * scale,
        oy: (height - (maxY - minY) * scale) / 2 + maxY * scale,
    };
    permanentDrawn = false;
    draw();
}

// The drawing's size as last laid out: read where the layout is fresh (the resize
// callback), since reading it after the drawing changed lays the page out at once.
let drawingSize = {width: drawing.clientWidth, height: drawing.clientHeight};

const px = (x) => view.ox + x * view.scale;
const py = (y) => view.oy - y * view.scale;
const toDrawing = (pixelX, pixelY) => ({x: (pixelX - view.ox) / view.scale, y: (view.oy - pixelY) / view.scale});

function zoomAbout(pixelX, pixelY, factor) {
    const at = toDrawing(pixelX, pixelY);
    const scale = view.scale * factor;
    if (!Number.isFinite(scale) || scale <= 0) return;
    view = {scale, ox: pixelX - at.x * scale, oy: pixelY + at.y * scale};
    permanentDrawn = false;
    draw();
}

// --- drawing -----------------------------------------------------------------------

function element(name, attributes, parent, text) {
    const node = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
    if (text !== undefined) node.textContent = text;
    parent.appendChild(node);
    return node;
}

function line(parent, a, b, stroke, dash) {
    element('line', {x1: a[0], y1: a[1], x2: b[0], y2: b[1], stroke, 'stroke-dasharray': dash || 'none'}, parent);
}

// A dimension as drawn: its measured point, its lines (the leader with the tick, and
// for another angle the line from the origin) and its value's place, in pixels. The
// drawing's SVG and the live canvas paint the same shape.
function dimensionShape(d, preview) {
    const measured = [px(d.measured[0]), py(d.measured[1])];
    const end = [px(d.labelAt[0]), py(d.labelAt[1])];
    const lines = [{points: d.leader.map(([x, y]) => [px(x), py(y)]), dash: preview}];
    const beyond = d.positive ? kLabelBeyondRow : -kLabelBeyondRow;
    const label = {text: d.text, anchor: d.positive ? 'start' : 'end', size: 13, rotation: 0};
    if (d.axis === 'x') {
        lines.push({points: [[end[0] - 4, end[1]], [end[0] + 5, end[1]]], dash: preview});
        Object.assign(label, {at: [end[0] + kLabelBesideLeader, end[1] - beyond], size: 12, rotation: -90});
    } else if (d.axis === 'y') {
        lines.push({points: [[end[0], end[1] - 4], [end[0], end[1] + 5]], dash: preview});
        label.at = [end[0] + beyond, end[1] + kLabelBesideLeader];
    } else {
        lines.push({points: [[px(d.origin[0]), py(d.origin[1])], measured], dash: true});
        Object.assign(label, {at: [measured[0] + kLabelBeyondRow, measured[1] - kLabelBeyondRow], anchor: 'start'});
    }
    return {colour: d.colour, measured, lines, label};
}

// A lasting dimension in the drawing's SVG, as a group that carries its element's id.
function dimension(parent, d) {
    const shape = dimensionShape(d, false);
    const group = element('g', {class: 'dimension', 'data-id': d.id}, parent);
    element('circle', {cx: shape.measured[0], cy: shape.measured[1], r: 2.5, fill: shape.colour}, group);
    for (const {points, dash} of shape.lines) {
        for (let i = 1; i < points.length; i++) line(group, points[i - 1], points[i], shape.colour, dash ? '2 2' : '');
    }
    const {at, rotation, anchor, size, text} = shape.label;
    const attributes = {x: at[0], y: at[1], fill: shape.colour, 'text-anchor': anchor, 'font-size': size};
    if (rotation) attributes.transform = `rotate(${rotation} ${at[0]} ${at[1]})`;
    element('text', attributes, group, text);
}

// An entity of the loaded drawing, in its own colour.
function drawingEntity(parent, e) {
    if (e.line) {
        line(parent, [px(e.line[0]), py(e.line[1])], [px(e.line[2]), py(e.line[3])], e.colour);
    } else if (e.circle) {
        element('circle', {cx: px(e.circle[0]), cy: py(e.circle[1]), r: e.circle[2] * view.scale, stroke: e.colour},
            parent);
    } else if (e.path) {
        element('polyline', {points: e.path.map((p) => `${px(p[0])},${py(p[1])}`).join(' '), stroke: e.colour}, parent);
    } else if (e.point) {
        element('circle', {cx: px(e.point[0]), cy: py(e.point[1]), r: 1.5, fill: e.colour}, parent);
    } else if (e.text !== undefined) {
        const size = e.height * view.scale;
        if (!(size >= 1 && size <= 4000)) return;  // too small to read, or absurd
        const [x, y] = [px(e.at[0]), py(e.at[1])];
        element('text', {x, y, fill: e.colour, 'font-size': size, transform: `rotate(${-e.rotation} ${x} ${y})`},
            parent, e.text);
    }
}

// Two layers: what stays while the cursor moves (the drawing, the sketch, the placed
// and permanent dimensions, the figures), an SVG drawn again only when it or the view
// changed, and what a motion changes (the previews, the origins, the echo, the cursor
// text), painted on a canvas above it: a motion then changes no element at all.
const live = $('live');
const paint = live.getContext('2d');
const fontFamily = getComputedStyle(drawing).fontFamily;
let permanentLayer = null;
let liveRatio = 1;  // device pixels to the drawing's pixels

function draw() {
    if (!view) return;
    if (!permanentDrawn || !permanentLayer) {
        drawing.replaceChildren();
        permanentLayer = element('g', {fill: 'none'}, drawing);
        drawPermanent(permanentLayer);
        permanentDrawn = true;
    }
    drawLive();
    showText($('position'), cursor ? `${fixed(cursor.x)}, ${fixed(cursor.y)}` : '');
}

// The canvas in device pixels, drawn in the drawing's pixels.
function fitLiveCanvas() {
    liveRatio = window.devicePixelRatio || 1;
    paintFont = '';  // a canvas of a new size has its state reset
    live.width = Math.max(1, Math.round(drawingSize.width * liveRatio));
    live.height = Math.max(1, Math.round(drawingSize.height * liveRatio));
}

// One line of points, dotted or not. Each stroked alone: one path for all the previews'
// lines of a colour made the frame slower.
function paintLine(points, colour, dash) {
    paint.beginPath();
    paint.moveTo(points[0][0], points[0][1]);
    for (let i = 1; i < points.length; i++) paint.lineTo(points[i][0], points[i][1]);
    paint.strokeStyle = colour;
    paint.setLineDash(dash ? [2, 2] : []);
    paint.stroke();
}

// A text at a point, turned about it by one transform (not saved and restored); the font
// is set only when it changes, since the canvas parses each one it is given.
let paintFont = '';
function paintText(text, at, colour, size, anchor = 'start', rotation = 0) {
    const font = `${size}px ${fontFamily}`;
    if (font !== paintFont) paint.font = paintFont = font;
    paint.textAlign = anchor === 'end' ? 'right' : 'left';
    paint.fillStyle = colour;
    if (rotation) {
        const angle = (rotation * Math.PI) / 180;
        const [cos, sin] = [Math.cos(angle) * liveRatio, Math.sin(angle) * liveRatio];
        paint.setTransform(cos, sin, -sin, cos, at[0] * liveRatio, at[1] * liveRatio);
        paint.fillText(text, 0, 0);
        paint.setTransform(liveRatio, 0, 0, liveRatio, 0, 0);
    } else {
        paint.fillText(text, at[0], at[1]);
    }
}

function paintCircle(at, radius, fill, stroke) {
    paint.beginPath();
    paint.arc(at[0], at[1], radius, 0, 2 * Math.PI);
    if (fill) {
        paint.fillStyle = fill;
        paint.fill();
    }
    if (stroke) {
        paint.strokeStyle = stroke;
        paint.setLineDash([]);
        paint.stroke();
    }
}

function drawLive() {
    paint.setTransform(liveRatio, 0, 0, liveRatio, 0, 0);
    paint.clearRect(0, 0, drawingSize.width, drawingSize.height);
    paint.lineWidth = 1;
    for (const d of scene.previews) {
        const shape = dimensionShape(d, true);
        paintCircle(shape.measured, 2.5, shape.colour);
        for (const {points, dash} of shape.lines) paintLine(points, shape.colour, dash);
        const {text, at, size, anchor, rotation} = shape.label;
        paintText(text, at, shape.colour, size, anchor, rotation);
    }
    for (const o of scene.origins) {
        const [x, y] = [px(o[0]), py(o[1])];
        paintCircle([x, y], 6, null, '#000000');
        paintLine([[x - 10, y], [x + 11, y]], '#000000');
        paintLine([[x, y - 10], [x, y + 11]], '#000000');
        paintText('origin', [x + 8, y + 16], '#000000', 13);
    }
    if (!cursor) return;
    const echo = state.echo;
    if (echo && echo.kind === 1) paintLine([[px(echo.x), py(echo.y)], [cursor.px, cursor.py]], '#606060', true);
    if (echo && echo.kind === 4) {
        paintLine([[0, cursor.py], [drawingSize.width, cursor.py]], '#606060', true);
        paintLine([[cursor.px, 0], [cursor.px, drawingSize.height]], '#606060', true);
    }
    if (state.cursorText) paintText(state.cursorText, [cursor.px + 14, cursor.py + 26], '#202020', 13);
}

function drawPermanent(root) {
    const loaded = element('g', {class: 'loaded-drawing'}, root);
    for (const e of scene.drawing) drawingEntity(loaded, e);
    const sketch = element('g', {stroke: '#999999', class: 'sketch'}, root);
    for (const s of scene.sketches) {
        if (s.circle) element('circle', {cx: px(s.circle[0]), cy: py(s.circle[1]), r: s.circle[2] * view.scale}, sketch);
        else line(sketch, [px(s.line[0]), py(s.line[1])], [px(s.line[2]), py(s.line[3])], '#999999');
    }
    for (const p of scene.placed) {
        const a = [px(p.a[0]), py(p.a[1])];
        const b = [px(p.b[0]), py(p.b[1])];
        line(root, a, b, '#b0b0b0', '5 3');
        element('circle', {cx: a[0], cy: a[1], r: 3, stroke: '#b0b0b0'}, root);
        element('circle', {cx: b[0], cy: b[1], r: 3, stroke: '#b0b0b0'}, root);
        element('text', {x: (a[0] + b[0]) / 2, y: (a[1] + b[1]) / 2 - 5, fill: '#a0a0a0', 'text-anchor': 'middle',
            'font-size': 11}, root, String(p.id));
    }
    for (const d of scene.dimensions) dimension(root, d);
    for (const f of scene.figures) {
        const [x, y] = [px(f.at[0]), py(f.at[1])];
        element('polygon', {points: `${x},${y - 7} ${x + 7},${y} ${x},${y + 7} ${x - 7},${y}`, stroke: f.colour}, root);
    }
}

const fixed = (value) => String(Number(value.toFixed(3)) || 0);

// --- the mouse and the keys ----------------------------------------------------------

function pixelOf(event) {
    const box = drawing.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top];
}

let panFrom = null;

drawing.addEventListener('pointermove', (event) => {
    const times = motionTimes && {start: performance.now(), received: event.timeStamp};
    const [x, y] = pixelOf(event);
    if (panFrom) {
        view.ox += x - panFrom[0];
        view.oy += y - panFrom[1];
        panFrom = [x, y];
        permanentDrawn = false;
        draw();
        return;
    }
    if (cursor && cursor.px === x && cursor.py === y) return;
    const at = toDrawing(x, y);
    cursor = {px: x, py: y, x: at.x, y: at.y};
    // Every new position is a motion; the host drops it where the step takes none. The
    // drawing follows once the host has taken it; while an event is being handled only
    // the cursor moves.
    if (busy) draw();
    else deliver(0, at.x, at.y, times);
});

drawing.addEventListener('pointerleave', () => {
    cursor = null;
    draw();
});

drawing.addEventListener('pointerdown', (event) => {
    const [x, y] = pixelOf(event);
    if (event.button === 1 || (event.button === 0 && (event.shiftKey || event.ctrlKey || event.altKey))) {
        panFrom = [x, y];
        drawing.setPointerCapture(event.pointerId);
        event.preventDefault();
        return;
    }
    if (event.button === 0) {
        const at = toDrawing(x, y);
        deliver(1, at.x, at.y);
    }
});

drawing.addEventListener('pointerup', () => {
    panFrom = null;
});

// The right button is the confirm action, as Enter is.
drawing.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    deliver(2, 0, 0);
});

drawing.addEventListener('wheel', (event) => {
    event.preventDefault();
    const [x, y] = pixelOf(event);
    zoomAbout(x, y, event.deltaY < 0 ? kZoomStep : 1 / kZoomStep);
}, {passive: false});

document.addEventListener('keydown', (event) => {
    if ($('settings').open) return;
    const target = event.target;
    const inField = target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement ||
        target instanceof HTMLSelectElement;
    if (inField) return;
    if (event.key === 'Enter') {
        event.preventDefault();
        deliver(2, 0, 0);
    } else if (event.key === 'Home') {
        event.preventDefault();
        fit();
    }
});

// --- the settings dialog ---------------------------------------------------------------

const dialog = $('settings');
const answers = [];  // what the person did before the dialog asked again
let waiting = null;  // the dialog's question, answered by the person's next action
let look = null;
let composing = false;

function answer(value) {
    if (waiting) {
        const resolve = waiting;
        waiting = null;
        resolve(value);
    } else {
        answers.push(value);
    }
}

// The module asks, once the dialog is shown and after each action, for the next one.
module.person = (text) => {
    look = JSON.parse(text);
    showDialog(look);
    if (answers.length) return Promise.resolve(answers.shift());
    return new Promise((resolve) => { waiting = resolve; });
};

const withoutMnemonics = (text) => text.replace(/&(&?)/g, '$1');

function place(node, control) {
    node.style.left = `${control.x * kUnitX}px`;
    node.style.top = `${control.y * kUnitY}px`;
    node.style.width = `${control.cx * kUnitX}px`;
    node.style.height = `${control.cy * kUnitY}px`;
    node.dataset.id = control.id;
    return node;
}

function showDialog(current) {
    const body = $('settings-body');
    $('settings-caption').textContent = current.caption;
    body.style.width = `${current.cx * kUnitX}px`;
    body.style.height = `${current.cy * kUnitY}px`;
    const typing = document.activeElement instanceof HTMLInputElement && document.activeElement.type === 'text' &&
        body.contains(document.activeElement) ? document.activeElement : null;
    if (!typing) body.replaceChildren();
    for (const control of current.controls) {
        let node = body.querySelector(`[data-id="${control.id}"]`);
        if (!node) node = body.appendChild(place(makeControl(control), control));
        updateControl(node, control, current.focus === control.id);
    }
    if (!dialog.open) dialog.showModal();
    const focused = body.querySelector(`[data-id="${current.focus}"]`);
    const target = focused && (focused.querySelector('input') || focused);
    if (target && document.activeElement !== target) {
        target.focus();
        if (target.type === 'text') target.select();
    }
}

function makeControl(control) {
    switch (control.kind) {
        case 'button': {
            const button = document.createElement('button');
            button.type = 'button';
            button.addEventListener('click', (event) => {
                event.preventDefault();
                answer(control.id);
            });
            return button;
        }
        case 'checkbox': {
            const label = document.createElement('label');
            const box = document.createElement('input');
            box.type = 'checkbox';
            label.append(box, document.createElement('span'));
            // The dialog decides whether it is checked: the next look shows it.
            label.addEventListener('click', (event) => {
                event.preventDefault();
                answer(control.id);
            });
            return label;
        }
        case 'edit': {
            const edit = document.createElement('input');
            edit.type = 'text';
            edit.addEventListener('compositionstart', () => { composing = true; });
            edit.addEventListener('compositionend', () => {
                composing = false;
                typed(edit, control.id);
            });
            edit.addEventListener('input', (event) => {
                if (!composing && !event.isComposing) typed(edit, control.id);
            });
            return edit;
        }
        case 'groupbox': {
            const group = document.createElement('fieldset');
            group.append(document.createElement('legend'));
            return group;
        }
        default:
            return document.createElement('span');
    }
}

function typed(edit, id) {
    module.personText = edit.value;
    module.personControl = id;
    answer(kType);
}

function updateControl(node, control, focused) {
    const text = withoutMnemonics(control.text);
    node.classList.toggle('focused', focused);
    switch (control.kind) {
        case 'checkbox': {
            const box = node.querySelector('input');
            box.checked = control.checked;
            box.disabled = !control.enabled;
            node.querySelector('span').textContent = text;
            break;
        }
        case 'edit':
            if (node.value !== control.text) node.value = control.text;
            node.disabled = !control.enabled;
            break;
        case 'groupbox':
            node.querySelector('legend').textContent = text;
            break;
        case 'button':
            node.textContent = text;
            node.disabled = !control.enabled;
            break;
        default:
            node.textContent = text;
    }
}

// The dialog's keys go to the dialog class: Tab moves its focus, Space presses the
// focused button, Enter and Escape do what the real dialog does with them (nothing).
dialog.addEventListener('keydown', (event) => {
    const onEdit = event.target instanceof HTMLInputElement && event.target.type === 'text';
    const keys = {Tab: kTab, Enter: kEnter, Escape: kEscape};
    if (event.key in keys && !event.shiftKey) {
        event.preventDefault();
        answer(keys[event.key]);
    } else if (event.key === ' ' && !onEdit) {
        event.preventDefault();
        answer(kSpace);
    }
});
// A browser closes a modal dialog on Escape by itself; this one stays.
dialog.addEventListener('cancel', (event) => event.preventDefault());
// Should the browser close it all the same (a close it does not let a page refuse), it is
// shown again: the plug-in's dialog is still open.
dialog.addEventListener('close', () => {
    if (look) showDialog(look);
});
$('settings-close').addEventListener('click', () => answer(kCloseBox));

function closeDialog() {
    answers.length = 0;
    waiting = null;
    look = null;
    composing = false;
    if (dialog.open) dialog.close();
    $('settings-body').replaceChildren();
}

// --- the controls --------------------------------------------------------------------

const select = $('example');
for (const name of [...Object.keys(examples.sessions), ...Object.keys(examples.drawings)])
    select.append(new Option(name, name));

$('play').addEventListener('click', () => {
    const name = select.value;
    if (name in examples.drawings) openDrawing(name);
    else start(name, examples.sessions[name]);
});
$('new').addEventListener('click', () => start('', ''));
$('fit').addEventListener('click', fit);
$('clear-settings').addEventListener('click', () => {
    if (busy) return;
    localStorage.removeItem(kRegistryKey);
    call('om_page_set_registry', 'number', ['string'], ['']);
    showInfo('The settings kept in this browser are cleared');
});

$('open').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    if (!file) return;
    if (/\.dxf$/i.test(file.name)) {
        if (putFile(file.name, new Uint8Array(await file.arrayBuffer()))) openDrawing(file.name);
    } else {
        start(file.name, await file.text());
    }
    event.target.value = '';
});

// A file of the page's own (kPageFolder in the module), for a session's drawing line.
function putFile(name, bytes) {
    if (busy) return false;
    const at = call('om_page_file_buffer', 'number', ['number'], [bytes.length]);
    if (at) module.HEAPU8.set(bytes, at);
    if (!at || !call('om_page_put_file', 'number', ['string'], [name])) {
        showInfo(`${name}: cannot be kept on the page`);
        return false;
    }
    return true;
}

const quoted = (text) => `"${text.replace(/[\\"]/g, (c) => `\\${c}`)}"`;

// A drawing alone: a session of its drawing line, as ryn-host --drawing FILE plays it.
function openDrawing(name) {
    if (start('', `drawing ${quoted(name)}\n`)) {
        downloadBase = name.replace(/\.[^.]*$/, '');
        showInfo(`${name} opened`);
    }
}

// The DXF's bytes: its texts are in the code page it declares.
function dxfBytes() {
    const at = call('om_page_dxf', 'number');
    return module.HEAPU8.slice(at, at + call('om_page_answer_size', 'number'));
}

function download(extension, text, type) {
    const base = downloadBase || (sessionName || 'page').replace(/\.[^.]*$/, '');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type}));
    link.download = `${base}${extension}`;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

const idle = (action) => () => { if (!busy) action(); };
$('download-journal').addEventListener('click', idle(() => download('.journal', call('om_page_journal'), 'text/plain')));
$('download-svg').addEventListener('click', idle(() => download('.svg', call('om_page_svg'), 'image/svg+xml')));
// An opened drawing's own name is the person's file: the dimensioned one is named apart.
$('download-dxf').addEventListener('click',
    idle(() => download(downloadBase ? '-dimensioned.dxf' : '.dxf', dxfBytes(), 'application/dxf')));
$('download-session').addEventListener('click',
    idle(() => download('-page.session', call('om_page_record'), 'text/plain')));

new ResizeObserver(() => {
    drawingSize = {width: drawing.clientWidth, height: drawing.clientHeight};
    fitLiveCanvas();
    permanentDrawn = false;
    if (view) draw();
}).observe(drawing);

// --- start -------------------------------------------------------------------------

fitLiveCanvas();
loadRegistry();
// The examples' drawings beside the examples' sessions, as in examples/.
for (const [name, base64] of Object.entries(examples.drawings))
    putFile(name, Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
const wanted = new URLSearchParams(location.search).get('session');
if (wanted !== null && examples.sessions[`${wanted}.session`] !== undefined) {
    select.value = `${wanted}.session`;
    start(`${wanted}.session`, examples.sessions[`${wanted}.session`]);
} else {
    if (wanted !== null) showInfo(`No example ${wanted}`);
    fit();
}
// For the tests and the screenshot script: what the page holds.
window.ordinateMarker = {
    ready: true,
    busy: () => busy,
    state: () => state,
    scene: () => scene,
    view: () => view,
    journal: () => call('om_page_journal'),
    record: () => call('om_page_record'),
    svg: () => call('om_page_svg'),
    dxf: () => Array.from(dxfBytes()),
    registry: () => call('om_page_registry'),
    inputs: () => inputs,
    motionTimes: () => motionTimes,
};
document.body.dataset.ready = 'true';
