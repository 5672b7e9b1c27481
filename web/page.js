// The page: the plug-in and the stand-in host in the module, the drawing drawn from the
// host's model, the person's mouse and keys handed over as the Windows window hands
// them (docs/web.md), and the settings dialog drawn from the headless dialog's looks.
const SVG = 'http://www.w3.org/2000/svg';
const kRegistryKey = 'OrdinateMarker.registry';
const kZoomStep = 1.2;
const kSnapColour = '#e06000';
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
// The person's answers to the dialog, as the module reads them.
const {space: kSpace, tab: kTab, enter: kEnter, escape: kEscape, closeBox: kCloseBox, type: kType} =
    JSON.parse(call('om_page_answer_codes'));

// --- the session -------------------------------------------------------------------

let sessionName = '';
let downloadBase = '';  // the downloads' name when it is not the session's
let scene = JSON.parse(call('om_page_scene'));
let state = JSON.parse(call('om_page_state'));
// The points picked, the session, the opened drawing. Asked for once the settings kept in
// this browser are in: the module's first session starts the command with them.
let person = {points: 0, session: '', drawing: '', waiting: ''};
let aim = null;  // where a click at the cursor would pick: {snapped, x, y, element}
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

// A session played on a new drawing by one of the module's starts (an example's, a
// session or a drawing the person opened): 1, or 0 with why, which the person is shown.
function played(started) {
    const errors = started ? '' : call('om_page_errors').trim();  // before the next answer replaces it
    person = JSON.parse(call('om_page_person'));
    showOpened();
    if (!started) {
        showNotice(errors);
        return false;
    }
    hideNotice();
    sessionName = person.session;
    // An opened drawing's own name is the person's file: the downloads are named after it.
    downloadBase = person.drawing.replace(/\.[^.]*$/, '');
    refresh();
    fit();
    return true;
}

function start(name, text) {
    if (busy) return false;
    if (!played(call('om_page_start', 'number', ['string', 'string'], [name, text]))) return false;
    showInfo(name ? `${name} played` : 'An empty drawing');
    return true;
}

// What the person opened, named beside the Open button.
function showOpened() {
    const names = [person.session, person.drawing].filter((name) => name);
    showText($('opened'), person.waiting ? `${names.join(' + ')} (waits for ${person.waiting})` : names.join(' + '));
}

// kind 0 a motion, 1 a pick, 2 the confirm, 3 undo.
async function deliver(kind, x, y, times = null) {
    if (busy) return false;  // a modal dialog's owner drops what arrives meanwhile
    busy = true;
    const wasRunning = state.running;
    try {
        if (times) times.event = performance.now();
        await module.ccall('om_page_event', 'number', ['number', 'number', 'number', 'number'],
            [kind, x, y, view ? view.scale : 0], {async: true});
        if (times) times.eventDone = performance.now();
    } finally {
        busy = false;
        closeDialog();
    }
    handed(times);
    // After each use, so the settings and the remembered input mode survive a reload.
    if (kind !== 0 || (wasRunning && !state.running)) saveRegistry();
    return true;
}

// After an event: what it made appear kept in view, as the window keeps it, and drawn.
function handed(times = null) {
    if (view) {
        const kept = JSON.parse(call('om_page_keep_shown', 'string',
            ['number', 'number', 'number', 'number', 'number'],
            [view.scale, view.ox, view.oy, drawingSize.width, drawingSize.height]));
        if (kept && (kept.scale !== view.scale || kept.ox !== view.ox || kept.oy !== view.oy)) {
            view = kept;
            permanentDrawn = false;
        }
    }
    person = JSON.parse(call('om_page_person'));
    refresh(times);
}

// All holes: the corner, every centre and the confirm, as the module hands them over.
async function allHoles() {
    if (busy) return;
    busy = true;
    let outcome = 3;
    try {
        outcome = await module.ccall('om_page_all_holes', 'number', [], [], {async: true});
    } finally {
        busy = false;
        closeDialog();
    }
    const said = {
        1: 'No hole in this drawing: nothing was changed. · 이 도면에는 구멍이 없습니다: 바뀐 것이 없습니다.',
        2: 'All holes begins at the origin step: finish or undo this use first. · 모든 구멍은 원점 지시 단계에서 시작합니다.',
        4: 'The origin is taken, but the command is in shape indication: confirm (Enter) to go back to points, ' +
            'then All holes again. · 형상 지시 중입니다: 확정(Enter)으로 점 지시로 돌아간 뒤 모든 구멍을 다시 누르세요.',
    };
    if (outcome in said) showNotice(said[outcome], 'info');
    else if (outcome === 0) hideNotice();
    handed();
    if (outcome === 0 || outcome === 4) saveRegistry();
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
    showText($('points'), person.points ? `${person.points} point${person.points === 1 ? '' : 's'} · 점 ${person.points}개` : '');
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

// Where the person looks: over the drawing, until dismissed or the next thing opened.
function showNotice(text, kind = 'error') {
    $('notice-text').textContent = text;
    $('notice').className = kind === 'error' ? '' : kind;
    $('notice').hidden = false;
}

function hideNotice() {
    $('notice').hidden = true;
}

// --- the view ----------------------------------------------------------------------

// The view fitted to all that is drawn, every mark and text whole, as the window fits it.
function fit() {
    if (busy) return;
    const width = drawing.clientWidth || 800;
    const height = drawing.clientHeight || 600;
    view = JSON.parse(call('om_page_fit', 'string', ['number', 'number'], [width, height]));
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
// for another angle the line from the origin) and its value's place, in pixels, where
// the module's scene puts them (offsets in pixels from their points). The drawing's SVG
// and the live canvas paint the same shape.
function dimensionShape(d, preview) {
    const measured = [px(d.measured[0]), py(d.measured[1])];
    const lines = [{points: d.leader.map(([x, y]) => [px(x), py(y)]), dash: preview}];
    if (d.tick) {
        const [x, y] = [px(d.labelAt[0]), py(d.labelAt[1])];
        const [x1, y1, x2, y2] = d.tick;
        lines.push({points: [[x + x1, y + y1], [x + x2, y + y2]], dash: preview});
    } else {
        lines.push({points: [[px(d.origin[0]), py(d.origin[1])], measured], dash: true});
    }
    const {at, offset, anchor, upwards} = d.label;
    const label = {text: d.text, anchor, size: upwards ? scene.style.upwardPixels : scene.style.textPixels,
        rotation: upwards ? -90 : 0, at: [px(at[0]) + offset[0], py(at[1]) + offset[1]]};
    return {colour: d.colour, measured, lines, label};
}

// A lasting dimension in the drawing's SVG, as a group that carries its element's id.
function dimension(parent, d) {
    const shape = dimensionShape(d, false);
    const group = element('g', {class: 'dimension', 'data-id': d.id}, parent);
    element('circle', {cx: shape.measured[0], cy: shape.measured[1], r: scene.style.dot, fill: shape.colour}, group);
    const dotted = scene.style.dotted.join(' ');
    for (const {points, dash} of shape.lines) {
        for (let i = 1; i < points.length; i++) line(group, points[i - 1], points[i], shape.colour, dash ? dotted : '');
    }
    const {at, rotation, anchor, size, text} = shape.label;
    const attributes = {x: at[0], y: at[1], fill: shape.colour, 'text-anchor': anchor, 'font-size': size};
    if (rotation) attributes.transform = `rotate(${rotation} ${at[0]} ${at[1]})`;
    element('text', attributes, group, text);
}

// An entity of the loaded drawing, in its own colour.
function drawingEntity(parent, e) {
    if (e.fill) {
        const d = e.fill.map((loop) => loop.map(([x, y], i) => `${i ? 'L' : 'M'}${px(x)} ${py(y)}`).join(' ') + ' Z');
        element('path', {d: d.join(' '), fill: e.colour, 'fill-rule': 'evenodd', stroke: 'none'}, parent);
    }
    if (e.outlined === false) return;  // a filled area's polyline: filled, not outlined
    if (e.line) {
        line(parent, [px(e.line[0]), py(e.line[1])], [px(e.line[2]), py(e.line[3])], e.colour);
    } else if (e.circle) {
        element('circle', {cx: px(e.circle[0]), cy: py(e.circle[1]), r: e.circle[2] * view.scale, stroke: e.colour},
            parent);
    } else if (e.path) {
        element('polyline', {points: e.path.map((p) => `${px(p[0])},${py(p[1])}`).join(' '), stroke: e.colour}, parent);
    } else if (e.point) {
        element('circle', {cx: px(e.point[0]), cy: py(e.point[1]), r: scene.style.pointRadius, fill: e.colour}, parent);
    } else if (e.text !== undefined) {
        const size = e.height * view.scale;
        const [smallest, largest] = scene.style.textPixelsShown;
        if (!(size >= smallest && size <= largest)) return;  // too small to read, or absurd
        // Each line where the module lays it out.
        for (const {text, at} of e.lines) {
            if (!text) continue;
            const [x, y] = [px(at[0]), py(at[1])];
            element('text', {x, y, fill: e.colour, 'font-size': size, transform: `rotate(${-e.rotation} ${x} ${y})`},
                parent, text);
        }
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
    const shown = snapped() || cursor;
    showText($('position'), shown ? `${snapped() ? 'snap ' : ''}${fixed(shown.x)}, ${fixed(shown.y)}` : '');
}

// The canvas in device pixels, drawn in the drawing's pixels.
function fitLiveCanvas() {
    liveRatio = window.devicePixelRatio || 1;
    paintFont = '';  // a canvas of a new size has its state reset
    live.width = Math.max(1, Math.round(drawingSize.width * liveRatio));
    live.height = Math.max(1, Math.round(drawingSize.height * liveRatio));
}

// One line of points, dotted or not, stroked as a path of its own: a canvas strokes many
// short paths faster than one long path of all the previews' lines of a colour.
function paintLine(points, colour, dash) {
    paint.beginPath();
    paint.moveTo(points[0][0], points[0][1]);
    for (let i = 1; i < points.length; i++) paint.lineTo(points[i][0], points[i][1]);
    paint.strokeStyle = colour;
    paint.setLineDash(dash ? scene.style.dotted : []);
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
        paintCircle(shape.measured, scene.style.dot, shape.colour);
        for (const {points, dash} of shape.lines) paintLine(points, shape.colour, dash);
        const {text, at, size, anchor, rotation} = shape.label;
        paintText(text, at, shape.colour, size, anchor, rotation);
    }
    const style = scene.style;
    for (const o of scene.origins) {
        const [x, y] = [px(o[0]), py(o[1])];
        paintCircle([x, y], style.originRadius, null, style.originColour);
        for (const [x1, y1, x2, y2] of style.originCross) paintLine([[x + x1, y + y1], [x + x2, y + y2]], style.originColour);
        const [dx, dy] = style.originTextOffset;
        paintText(style.originText, [x + dx, y + dy], style.originColour, style.textPixels);
    }
    if (!cursor) return;
    const echo = state.echo;
    // A click here picks the snapped point: the rubber band ends there, and a marker shows it.
    const target = snapped() ? [px(aim.x), py(aim.y)] : [cursor.px, cursor.py];
    if (snapped()) paintSnapMarker(target);
    if (echo && echo.kind === 1) paintLine([[px(echo.x), py(echo.y)], target], style.echoColour, true);
    if (echo && echo.kind === 4) {
        paintLine([[0, cursor.py], [drawingSize.width, cursor.py]], style.echoColour, true);
        paintLine([[cursor.px, 0], [cursor.px, drawingSize.height]], style.echoColour, true);
    }
    const [textRight, textBelow] = style.cursorTextOffset;
    if (state.cursorText) {
        paintText(state.cursorText, [cursor.px + textRight, cursor.py + textBelow], style.cursorTextColour,
            style.textPixels);
    }
}

// The point a click would snap to, while the cursor is in the drawing; else null.
const snapped = () => (cursor && aim && aim.snapped ? aim : null);

function paintSnapMarker([x, y]) {
    const half = 5;
    paint.setLineDash([]);
    paint.lineWidth = 1.5;
    paint.strokeStyle = kSnapColour;
    paint.strokeRect(x - half, y - half, 2 * half, 2 * half);
    paint.lineWidth = 1;
}

function drawPermanent(root) {
    const loaded = element('g', {class: 'loaded-drawing'}, root);
    for (const e of scene.drawing) drawingEntity(loaded, e);
    const style = scene.style;
    const sketch = element('g', {stroke: style.sketchColour, class: 'sketch'}, root);
    for (const s of scene.sketches) {
        if (s.circle) element('circle', {cx: px(s.circle[0]), cy: py(s.circle[1]), r: s.circle[2] * view.scale}, sketch);
        else line(sketch, [px(s.line[0]), py(s.line[1])], [px(s.line[2]), py(s.line[3])], style.sketchColour);
    }
    for (const p of scene.placed) {
        const a = [px(p.a[0]), py(p.a[1])];
        const b = [px(p.b[0]), py(p.b[1])];
        const [dx, dy] = style.placedIdOffset;
        line(root, a, b, style.placedColour, style.placedDash.join(' '));
        element('circle', {cx: a[0], cy: a[1], r: style.placedRadius, stroke: style.placedColour}, root);
        element('circle', {cx: b[0], cy: b[1], r: style.placedRadius, stroke: style.placedColour}, root);
        element('text', {x: (a[0] + b[0]) / 2 + dx, y: (a[1] + b[1]) / 2 + dy, fill: style.placedIdColour,
            'text-anchor': 'middle', 'font-size': style.smallPixels}, root, String(p.id));
    }
    for (const d of scene.dimensions) dimension(root, d);
    const half = style.figureHalf;
    for (const f of scene.figures) {
        const [x, y] = [px(f.at[0]), py(f.at[1])];
        element('polygon', {points: `${x},${y - half} ${x + half},${y} ${x},${y + half} ${x - half},${y}`,
            stroke: f.colour}, root);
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
    if (busy) {
        draw();
        return;
    }
    aim = JSON.parse(call('om_page_aim', 'string', ['number', 'number', 'number'], [at.x, at.y, view.scale]));
    deliver(0, at.x, at.y, times);
});

drawing.addEventListener('pointerleave', () => {
    cursor = null;
    aim = null;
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
    } else if ((event.ctrlKey || event.metaKey) && !event.shiftKey && event.key.toLowerCase() === 'z') {
        event.preventDefault();
        deliver(3, 0, 0);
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

$('open-button').addEventListener('click', () => $('open').click());
$('open').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    if (!file) return;
    if (/\.dxf$/i.test(file.name)) {
        if (putFile(file.name, new Uint8Array(await file.arrayBuffer()))) openDrawing(file.name);
    } else {
        openSession(file.name, await file.text());
    }
    event.target.value = '';
});
$('all-holes').addEventListener('click', allHoles);
$('undo').addEventListener('click', () => deliver(3, 0, 0));
$('notice-close').addEventListener('click', hideNotice);

// A session the person opened: on the drawing the person opened, if any; one that names a
// drawing the page does not have waits for it, and says so.
function openSession(name, text) {
    if (busy) return;
    if (played(call('om_page_open_session', 'number', ['string', 'string'], [name, text]))) showInfo(`${name} played`);
}

// A file of the page's own (kPageFolder in the module), for a session's drawing line.
function putFile(name, bytes) {
    if (busy) return false;
    const at = call('om_page_file_buffer', 'number', ['number'], [bytes.length]);
    if (at) module.HEAPU8.set(bytes, at);
    if (!at || !call('om_page_put_file', 'number', ['string'], [name])) {
        showNotice(`${name}: cannot be kept on the page`);
        return false;
    }
    return true;
}

// A drawing: with the session the person opened before, else alone (a session of its
// drawing line), as ryn-host --drawing FILE [SESSION] plays it.
function openDrawing(name) {
    if (busy) return;
    if (played(call('om_page_open_drawing', 'number', ['string'], [name]))) showInfo(`${name} opened`);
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
$('download-dxf').addEventListener('click', idle(() => {
    const bytes = dxfBytes();
    const refusal = call('om_page_dxf_refusal');
    // A drawing that cannot take the dimensions gives no file: the person is told why.
    if (refusal) showNotice(`The dimensions cannot be written into ${person.drawing}: ${refusal}`);
    else download(downloadBase ? '-dimensioned.dxf' : '.dxf', bytes, 'application/dxf');
}));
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
    person = JSON.parse(call('om_page_person'));
    refresh();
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
    person: () => person,
    aim: () => aim,
    motionTimes: () => motionTimes,
};
document.body.dataset.ready = 'true';
