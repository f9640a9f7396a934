// The studio's page: the menu as the menu renders it, with its buttons to
// drag, its fields to edit, artwork to drop, check's findings and master.
// Every change goes to the server at once; the server writes menu.ini.
"use strict";

const token = document.querySelector('meta[name="studio-token"]').content;
const SNAP = 4; // pixels within which an edge snaps to another button's

const state = {
    layout: null,
    version: "",
    screen: "main", // "main", a product's name, "byebye"
    selected: "", // the selected slot's name
    phase: "normal",
    zoom: 1,
    dragStarted: 0, // performance.now() of the last change, for the timing
};

const $ = (id) => document.getElementById(id);

function api(path, options = {}) {
    const headers = Object.assign({ "X-Studio-Token": token }, options.headers || {});
    return fetch(path, Object.assign({}, options, { headers })).then(async (res) => {
        const body = res.headers.get("Content-Type") === "application/json" ? await res.json() : null;
        return { ok: res.ok, status: res.status, body };
    });
}

function post(path, body) {
    return api(path, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify(body),
    });
}

function say(text, bad) {
    const status = $("status");
    status.textContent = text;
    status.classList.toggle("bad", !!bad);
}

function slotNamed(name) {
    return state.layout ? state.layout.slots.find((s) => s.name === name) : undefined;
}

// The buttons the menu shows on the current screen.
function slotsOnScreen() {
    if (!state.layout || state.screen === "byebye") return [];
    const main = state.screen === "main";
    return state.layout.slots.filter((s) => s.shown && s.main_menu === main);
}

function screens() {
    const list = [{ id: "main", label: "Main menu" }];
    for (const s of state.layout.slots) if (s.product && s.shown) list.push({ id: s.name, label: s.name });
    list.push({ id: "byebye", label: "Farewell" });
    return list;
}

// ---------------------------------------------------------------- the canvas

function renderUrl() {
    const params = new URLSearchParams({ token, screen: state.screen, v: state.version });
    const onScreen = slotsOnScreen().some((s) => s.name === state.selected);
    if (onScreen && state.phase !== "normal") {
        params.set("slot", state.selected);
        params.set("phase", state.phase);
    }
    return "/api/render.png?" + params.toString();
}

function showShot() {
    const shot = $("shot");
    const url = renderUrl();
    if (shot.dataset.url === url) return;
    shot.dataset.url = url;
    shot.src = url;
}

$("shot").addEventListener("load", () => {
    const shot = $("shot");
    shot.dataset.version = state.version;
    shot.dataset.shown = shot.dataset.url;
    if (state.dragStarted) {
        const ms = Math.round(performance.now() - state.dragStarted);
        document.body.dataset.lastRenderMs = String(ms);
        say("saved; rendered in " + ms + " ms");
        state.dragStarted = 0;
    }
});
$("shot").addEventListener("error", () => say("the menu could not render this state", true));

function placeSlots() {
    const stage = $("stage");
    for (const el of stage.querySelectorAll(".slot")) el.remove();
    for (const s of slotsOnScreen()) {
        const el = document.createElement("div");
        el.className = "slot" + (s.name === state.selected ? " selected" : "");
        el.dataset.slot = s.name;
        el.title = s.name;
        position(el, s.x, s.y, s.width, s.height);
        el.addEventListener("pointerdown", startDrag);
        addDropTarget(el, () => s.name);
        stage.appendChild(el);
    }
}

function position(el, x, y, w, h) {
    const z = state.zoom;
    el.style.left = x * z + "px";
    el.style.top = y * z + "px";
    if (w !== undefined) {
        el.style.width = w * z + "px";
        el.style.height = h * z + "px";
    }
}

// The place nearest (x, y) whose edges meet another button's edges.
function snap(slot, x, y) {
    let bestX = x, bestY = y, dx = SNAP + 1, dy = SNAP + 1;
    for (const o of slotsOnScreen()) {
        if (o.name === slot.name) continue;
        for (const edge of [o.x, o.x + o.width]) {
            for (const candidate of [edge, edge - slot.width]) {
                if (Math.abs(candidate - x) < dx) [dx, bestX] = [Math.abs(candidate - x), candidate];
            }
        }
        for (const edge of [o.y, o.y + o.height]) {
            for (const candidate of [edge, edge - slot.height]) {
                if (Math.abs(candidate - y) < dy) [dy, bestY] = [Math.abs(candidate - y), candidate];
            }
        }
    }
    return [bestX, bestY];
}

function startDrag(event) {
    if (event.button !== 0) return;
    event.preventDefault();
    const el = event.currentTarget;
    const slot = slotNamed(el.dataset.slot);
    select(slot.name);
    const start = { px: event.clientX, py: event.clientY, x: slot.x, y: slot.y };
    let to = [slot.x, slot.y];
    const move = (e) => {
        const x = Math.round(start.x + (e.clientX - start.px) / state.zoom);
        const y = Math.round(start.y + (e.clientY - start.py) / state.zoom);
        to = e.altKey ? [x, y] : snap(slot, x, y);
        const current = $("stage").querySelector('[data-slot="' + slot.name + '"]');
        if (current) position(current, to[0], to[1]);
    };
    const up = () => {
        document.removeEventListener("pointermove", move);
        document.removeEventListener("pointerup", up);
        if (to[0] !== start.x || to[1] !== start.y) saveField(slot.name, "At", to[0] + "," + to[1]);
    };
    document.addEventListener("pointermove", move);
    document.addEventListener("pointerup", up);
}

function nudge(event) {
    const target = event.target;
    if (target.tagName === "INPUT" || !state.selected) return;
    const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    const step = steps[event.key];
    const slot = slotNamed(state.selected);
    if (!step || !slot) return;
    event.preventDefault();
    const n = event.shiftKey ? 10 : 1;
    saveField(slot.name, "At", slot.x + step[0] * n + "," + (slot.y + step[1] * n));
}

// ---------------------------------------------------------------- artwork

function addDropTarget(el, target) {
    el.addEventListener("dragover", (e) => {
        e.preventDefault();
        e.stopPropagation();
        el.classList.add("drop-target");
    });
    el.addEventListener("dragleave", () => el.classList.remove("drop-target"));
    el.addEventListener("drop", (e) => {
        e.preventDefault();
        e.stopPropagation();
        el.classList.remove("drop-target");
        importArtwork(target(), Array.from(e.dataTransfer.files));
    });
}

function backgroundTarget() {
    if (state.screen === "main") return "main";
    if (state.screen === "byebye") return "byebye";
    return state.screen + ".screen";
}

async function importArtwork(target, files) {
    if (files.length === 0) return;
    const form = new FormData();
    form.append("target", target);
    for (const f of files) form.append("file", f, f.name);
    say("importing " + files.map((f) => f.name).join(", ") + " for " + target + "...");
    state.dragStarted = performance.now();
    const r = await api("/api/import", { method: "POST", body: form });
    if (!r.ok) {
        const problems = r.body && r.body.problems ? " " + r.body.problems.join("; ") : "";
        say((r.body ? r.body.error : "import failed") + problems, true);
        state.dragStarted = 0;
        return;
    }
    say("imported: " + r.body.colours + " colours on one table");
    document.body.dataset.imported = target;
    applyLayout(r.body);
}

// ---------------------------------------------------------------- fields

function fieldRow(section, field) {
    const row = document.createElement("div");
    row.className = "field";
    row.dataset.section = section;
    row.dataset.key = field.key;
    const label = document.createElement("label");
    const id = "field-" + section + "-" + field.key;
    label.htmlFor = id;
    label.textContent = field.key;
    const input = document.createElement("input");
    input.id = id;
    const error = document.createElement("div");
    error.className = "error";
    if (field.key === "Show") {
        input.type = "checkbox";
        input.checked = field.effective !== "0";
        input.addEventListener("change", () => saveField(section, "Show", input.checked ? "1" : "0"));
    } else {
        input.type = "text";
        input.value = field.value;
        input.placeholder = field.effective || "";
        let timer = 0;
        input.addEventListener("input", () => {
            clearTimeout(timer);
            timer = setTimeout(async () => {
                const r = await post("/api/validate", { section, key: field.key, value: input.value });
                showError(row, r.body && r.body.error ? r.body.error : "");
            }, 200);
        });
        input.addEventListener("change", () => saveField(section, field.key, input.value));
    }
    if (field.error) {
        error.textContent = "the menu ignores the file's value: " + field.error;
    }
    row.append(label, input, error);
    return row;
}

function showError(row, text) {
    row.classList.toggle("invalid", !!text);
    row.querySelector(".error").textContent = text;
}

async function saveField(section, key, value) {
    state.dragStarted = performance.now();
    const r = await post("/api/field", { section, key, value });
    const row = document.querySelector('.field[data-section="' + section + '"][data-key="' + key + '"]');
    if (!r.ok) {
        state.dragStarted = 0;
        const why = r.body ? r.body.error : "not saved";
        if (row) showError(row, why + " (not saved)");
        say(section + " " + key + ": " + why + "; not saved", true);
        placeSlots(); // back where it was
        return;
    }
    say("saved " + section + " " + key + (value === "" ? " (built-in value)" : "=" + value));
    applyLayout(r.body);
}

function showPanel() {
    const menu = $("menu-fields");
    menu.replaceChildren(...state.layout.menu.map((f) => fieldRow("Menu", f)));
    const slot = slotNamed(state.selected);
    $("slot-name").textContent = slot ? slot.name : "(none selected)";
    $("slot-fields").replaceChildren(...(slot ? slot.fields.map((f) => fieldRow(slot.name, f)) : []));
    const list = $("slots");
    list.replaceChildren(
        ...state.layout.slots.map((s) => {
            const li = document.createElement("li");
            li.textContent = s.name + (s.shown ? "" : " (not shown)");
            li.className = (s.shown ? "" : "hidden ") + (s.name === state.selected ? "selected" : "");
            li.dataset.slot = s.name;
            li.addEventListener("click", () => select(s.name, true));
            return li;
        })
    );
}

function showScreens() {
    $("screens").replaceChildren(
        ...screens().map((s) => {
            const b = document.createElement("button");
            b.type = "button";
            b.textContent = s.label;
            b.dataset.screen = s.id;
            b.className = s.id === state.screen ? "current" : "";
            b.addEventListener("click", () => {
                state.screen = s.id;
                refresh();
            });
            return b;
        })
    );
}

// Selects a slot; `show` also switches to a screen it is on.
function select(name, show) {
    state.selected = name;
    const slot = slotNamed(name);
    if (show && slot && slot.shown && !slotsOnScreen().includes(slot)) {
        const product = state.layout.slots.find((s) => s.product && s.shown);
        state.screen = slot.main_menu ? "main" : product ? product.name : "main";
    }
    refresh();
}

// ---------------------------------------------------------------- findings

async function loadFindings() {
    const r = await api("/api/findings");
    if (!r.ok) return;
    $("findings-count").textContent = "(" + r.body.errors + " errors, " + r.body.warnings + " warnings)";
    $("findings").replaceChildren(
        ...r.body.findings.map((f) => {
            const li = document.createElement("li");
            li.className = f.severity;
            li.textContent = f.line;
            li.addEventListener("click", () => {
                if (f.screen !== undefined) state.screen = f.screen === "" ? "main" : f.screen;
                if (f.slot) select(f.slot, f.screen === undefined);
                else refresh();
            });
            return li;
        })
    );
}

// ---------------------------------------------------------------- the whole page

function refresh() {
    if (!state.layout) return;
    if (!screens().some((s) => s.id === state.screen)) state.screen = "main";
    showScreens();
    placeSlots();
    showPanel();
    showShot();
    $("undo").disabled = !state.layout.can_undo;
    $("redo").disabled = !state.layout.can_redo;
}

function applyLayout(layout) {
    state.layout = layout;
    state.version = layout.version;
    $("disc").textContent = layout.disc;
    refresh();
    loadFindings();
}

async function loadLayout() {
    const r = await api("/api/layout");
    if (r.ok) applyLayout(r.body);
}

async function step(which) {
    const r = await post("/api/" + which, {});
    if (!r.ok) return say(r.body ? r.body.error : which + " failed", true);
    say(which + ": " + r.body.done);
    applyLayout(r.body);
}

// Changes made on disk meanwhile (an editor, a paint program) show too.
async function watch() {
    const r = await api("/api/version");
    if (r.ok && state.layout && r.body.version !== state.version) {
        say("changed on disk; reloaded");
        await loadLayout();
    }
}

async function master() {
    const r = await post("/api/master", { label: $("label").value });
    if (!r.ok) {
        let text = r.body ? r.body.error : "master failed";
        if (r.body && r.body.findings)
            text += ": " + r.body.findings.filter((f) => f.severity === "error").map((f) => f.line).join("; ");
        $("master-result").textContent = text;
        return;
    }
    const bar = $("master-progress");
    const show = (status) => {
        bar.value = status.progress;
        bar.dataset.steps = (bar.dataset.steps ? bar.dataset.steps + "," : "") + status.progress;
        $("master-result").textContent = status.stage;
    };
    bar.dataset.steps = "";
    show(r.body);
    const poll = async () => {
        const s = await api("/api/master");
        if (!s.ok) return;
        show(s.body);
        if (s.body.running) return setTimeout(poll, 200);
        $("master-result").textContent = s.body.ok ? "ISO written: " + s.body.iso : "master failed: " + s.body.error;
        $("master-result").dataset.iso = s.body.ok ? s.body.iso : "";
    };
    poll();
}

function start() {
    $("undo").addEventListener("click", () => step("undo"));
    $("redo").addEventListener("click", () => step("redo"));
    $("master").addEventListener("click", master);
    $("zoom").addEventListener("change", (e) => {
        state.zoom = e.target.checked ? 2 : 1;
        $("stage").classList.toggle("zoom", state.zoom === 2);
        refresh();
    });
    for (const radio of document.querySelectorAll('input[name="phase"]')) {
        radio.addEventListener("change", () => {
            state.phase = radio.value;
            refresh();
        });
    }
    addDropTarget($("stage"), backgroundTarget);
    $("stage").addEventListener("pointerdown", (e) => {
        if (e.target === $("shot")) select("");
    });
    document.addEventListener("keydown", (e) => {
        if (e.target.tagName === "INPUT") return;
        const key = e.key.toLowerCase();
        if ((e.ctrlKey || e.metaKey) && key === "z") {
            e.preventDefault();
            step(e.shiftKey ? "redo" : "undo");
        } else if ((e.ctrlKey || e.metaKey) && key === "y") {
            e.preventDefault();
            step("redo");
        } else {
            nudge(e);
        }
    });
    loadLayout();
    setInterval(watch, 1000);
}

start();
