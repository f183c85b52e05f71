// The page around the game: checks what the browser can do, shows the download,
// sizes the canvas, wakes the sound on the first touch, offers fullscreen, and
// gives tools the dk hooks (dk.run, dk.dump, dk.where, dk.ready).
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');
  // Pixels per CSS pixel at most, and pixels per frame at most: a phone's
  // full resolution costs more than it shows at the game's 640x360 canvas.
  const kMaxPixelRatio = 2;
  const kMaxPixels = 2560 * 1440;

  let failed = false;
  function fail(text) {
    if (failed) return;
    failed = true;
    status.classList.add('failed');
    status.style.display = 'flex';
    message.textContent = text;
    if (window.dk) window.dk.error = text;
  }
  function progress(done, total) {
    fill.style.width = (total > 0 ? Math.min(100, (100 * done) / total) : 0) + '%';
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('这个浏览器不支持 WebAssembly，无法运行游戏。\n请换用较新的 Chrome、Edge、Firefox 或 Safari。');
    return;
  }
  if (!document.createElement('canvas').getContext('webgl')) {
    fail('这个浏览器无法使用 WebGL，游戏画面无法显示。\n请在浏览器设置中打开硬件加速，或换一个浏览器。');
    return;
  }

  // Browsers keep sound suspended until a gesture: every context the game
  // makes is woken on the first touch, click or key.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    window.AudioContext = class extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
    window.webkitAudioContext = window.AudioContext;
  }
  function wakeSound() {
    for (const context of audioContexts) if (context.state === 'suspended') context.resume();
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) window.addEventListener(type, wakeSound, true);

  function pixelRatio() {
    const area = Math.max(1, canvas.clientWidth * canvas.clientHeight);
    return Math.max(0.5, Math.min(window.devicePixelRatio || 1, kMaxPixelRatio, Math.sqrt(kMaxPixels / area)));
  }
  function fitCanvas() {
    const ratio = pixelRatio();
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'F11') return;
    event.preventDefault();
    toggleFullscreen();
  }, true);

  const errors = []; // the game's error lines, for the message when it stops
  let readyResolve;
  const ready = new Promise((resolve) => { readyResolve = resolve; });

  function call(name, args) {
    return Module.ccall(name, 'string', args.map(() => 'string'), args);
  }
  window.dk = {
    ready,
    error: null,
    // Script lines as --script runs them; throws with the failing line.
    run(script) {
      const error = call('dk_run', [String(script)]);
      if (error) throw new Error(error);
    },
    dump() { return JSON.parse(call('dk_dump', [])); },
    // True while written files are still being copied to the page's storage.
    flushing() { return !!(Module.dkFlushing && Module.dkFlushing()); },
    // Where a tap on a node path or on "cell X Y" goes, in CSS pixels of the page.
    where(target) {
      const point = JSON.parse(call('dk_where', [String(target)]));
      if (point.error) throw new Error(point.error);
      const box = canvas.getBoundingClientRect();
      return { x: box.left + (point.x * box.width) / canvas.width, y: box.top + (point.y * box.height) / canvas.height };
    },
  };

  window.Module = {
    canvas,
    arguments: [],
    print: (line) => console.log(line),
    printErr: (line) => {
      if (/error|failed|cannot/i.test(line)) errors.push(line);
      console.warn(line);
    },
    setStatus(text) {
      // emcc reports "Downloading data... (done/total)" while the data file loads.
      const counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (counts) progress(Number(counts[1]), Number(counts[2]));
    },
    monitorRunDependencies() {},
    onAbort(what) {
      fail('游戏无法启动：' + (errors.length ? errors[errors.length - 1] : String(what)) +
           '\n请刷新页面重试。');
    },
    dkFitCanvas: fitCanvas,
    dkStarted() {
      progress(1, 1);
      status.style.display = 'none';
      canvas.focus();
      window.dk.startedAt = performance.now();
      readyResolve();
    },
    dkStopped(code) {
      if (code === 0) fail('游戏已结束。刷新页面可以重新开始。');
      else fail('游戏出错停止了：' + (errors.length ? errors[errors.length - 1] : '退出代码 ' + code) + '\n请刷新页面重试。');
    },
  };
  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);

  // A file that does not arrive (or arrives broken) ends on a message, not a blank page.
  window.addEventListener('error', (event) => {
    if (event.target && event.target.src) fail('游戏文件载入失败：' + event.target.src + '\n请检查网络后刷新页面。');
    else if (!window.dk.startedAt) fail('游戏无法启动：' + event.message + '\n请刷新页面重试。');
  }, true);
  window.addEventListener('unhandledrejection', (event) => {
    fail('游戏无法启动：' + (event.reason && event.reason.message ? event.reason.message : String(event.reason)));
  });
  const script = document.createElement('script');
  script.src = 'duskkitchen.js';
  script.async = true;
  document.body.appendChild(script);
})();
