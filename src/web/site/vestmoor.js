// The page around the game's WebAssembly module: it draws what the game renders, builds the
// menu bar and the dialogs the game describes, and hands every key, click and dialog control
// to the game as an event. No rule of the game lives here.
'use strict';

(function () {
  const SEP = '\x1f';
  const queue = [];
  let waiter = null;
  let waiting = false;
  const dialogs = [];  // open dialogs, innermost last
  const screen = document.getElementById('screen');
  const context = screen.getContext('2d');
  let readyResolve;
  const ready = new Promise(function (resolve) { readyResolve = resolve; });

  function post(fields) {
    const text = fields.map(String).join(SEP);
    if (waiter) {
      const resolve = waiter;
      waiter = null;
      waiting = false;
      resolve(text);
    } else {
      queue.push(text);
    }
  }

  // ---- the character screen ----------------------------------------------------------------
  // The game chooses the scale (its zoom, or full screen's) in device pixels; full screen is
  // the browser's, over the whole page, the picture in the middle on black.
  let fullScreen = false;
  function setView(scale, full) {
    const ratio = window.devicePixelRatio || 1;
    screen.style.width = (640 * scale / ratio) + 'px';
    screen.style.height = (400 * scale / ratio) + 'px';
    fullScreen = !!full;
    if (fullScreen && !document.fullscreenElement) {
      const request = document.documentElement.requestFullscreen
        ? document.documentElement.requestFullscreen() : Promise.reject(new Error('no full screen'));
      request.catch(function () { post(['fullscreen-left']); });
    } else if (!fullScreen && document.fullscreenElement) {
      document.exitFullscreen().catch(function () { /* already left */ });
    }
  }
  // A page of another size may hold a different largest zoom.
  let resizeTimer = null;
  window.addEventListener('resize', function () {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(function () { if (started && !ended) post(['resize']); }, 100);
  });
  // A page sent to the background may be closed there without a word: the game under way
  // keeps its replay so far.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && started && !ended) post(['hidden']);
  });
  document.addEventListener('fullscreenchange', function () {
    if (!document.fullscreenElement && fullScreen) post(['fullscreen-left']);
  });

  function blit(pointer) {
    const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, pointer, 640 * 400 * 4);
    context.putImageData(new ImageData(new Uint8ClampedArray(bytes), 640, 400), 0, 0);
    if (frames === 0) firstFrameAt = performance.now();
    frames += 1;
  }
  let frames = 0;
  let firstFrameAt = null;  // milliseconds from the navigation to the first picture

  // ---- keys --------------------------------------------------------------------------------
  // A key goes to the game as the browser names it (its place and its meaning), with the
  // modifiers held and the character typed; the game's table (web_keys.cpp) turns it into the
  // game's key.
  function keyInput(event) {
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    const character = [...event.key].length === 1 ? event.key.codePointAt(0) : 0;
    return [event.code, event.key, modifiers, character];
  }

  document.addEventListener('keydown', function (event) {
    gesture();
    if (dialogs.length > 0 || !started || ended) return;
    if (openMenu) {
      if (event.key === 'Escape') { closeMenus(); event.preventDefault(); }
      return;
    }
    // The browser keeps its own reload and developer keys.
    if (event.key === 'F5' || event.key === 'F11' || (event.ctrlKey && !event.altKey && event.key !== 'Control')) return;
    event.preventDefault();
    post(['key'].concat(keyInput(event)));
  });
  document.addEventListener('pointerdown', gesture);

  // ---- the menu bar ------------------------------------------------------------------------
  const menubar = document.getElementById('menubar');
  let openMenu = null;
  let menuItems = [];
  let replayCaptions = null;  // the core's captions of the replay entries
  // The game's words and names for the page (configure, before the menu is built).
  let config = {};
  function configure(settings) {
    config = settings;
    document.title = config.title;
    document.getElementById('ended').textContent = config.ended;
    document.documentElement.style.setProperty('--equipped', config.equipped);
  }

  function plain(caption) { return caption.replace(/&(.)/, '$1'); }
  function closeMenus() {
    if (openMenu) openMenu.classList.remove('open');
    openMenu = null;
  }
  document.addEventListener('pointerdown', function (event) {
    if (openMenu && !openMenu.contains(event.target)) closeMenus();
  });

  function setMenu(items) {
    menuItems = items;
    if (!menubar.firstChild) buildMenu(items);
    for (const item of items) {
      const button = document.getElementById('menu-' + item.name);
      button.disabled = !item.enabled;
      if (item.checkable) button.setAttribute('aria-checked', item.checked ? 'true' : 'false');
    }
  }

  function menuButton(id, caption, shortcut, onClick) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = id;
    button.setAttribute('role', 'menuitem');
    const c = document.createElement('span');
    c.className = 'caption';
    c.textContent = plain(caption);
    const s = document.createElement('span');
    s.className = 'shortcut';
    s.textContent = shortcut;
    button.append(c, s);
    button.addEventListener('click', function () {
      closeMenus();
      gesture();
      if (dialogs.length === 0 && !ended) onClick();
    });
    return button;
  }

  function buildMenu(items) {
    let list = null;
    let current = null;
    for (const item of items) {
      if (item.menu !== current) {
        current = item.menu;
        const holder = document.createElement('div');
        const title = document.createElement('button');
        title.type = 'button';
        title.className = 'title';
        title.textContent = plain(item.menu);
        title.id = 'menu-title-' + plain(item.menu);
        list = document.createElement('div');
        list.className = 'menu';
        list.setAttribute('role', 'menu');
        title.addEventListener('click', function () {
          const wasOpen = openMenu === holder;
          closeMenus();
          if (!wasOpen) {
            holder.classList.add('open');
            openMenu = holder;
            const first = list.querySelector('button:enabled');
            if (first) first.focus();
          }
        });
        title.addEventListener('pointerenter', function () {
          if (openMenu && openMenu !== holder) { closeMenus(); holder.classList.add('open'); openMenu = holder; }
        });
        holder.append(title, list);
        menubar.append(holder);
      }
      if (item.separator) list.append(document.createElement('hr'));
      const index = item.index;
      list.append(menuButton('menu-' + item.name, item.caption, item.shortcut, function () {
        post(['menu', index]);
      }));
      // The browser's own entries: the saved game to and from a file.
      if (item.name === 'Restart1') {
        list.append(menuButton('menu-DownloadGame', config.download, '', downloadSavedGame));
        list.append(menuButton('menu-UploadGame', config.upload, '', function () {
          chooseFile('upload');
        }));
        if (replayCaptions) {
          list.append(menuButton('menu-DownloadReplay', replayCaptions.download, '', downloadReplay));
          list.append(menuButton('menu-WatchReplay', replayCaptions.watch, '', function () {
            chooseFile('watch');
          }));
        }
      }
    }
    // Arrow keys move within an open menu.
    menubar.addEventListener('keydown', function (event) {
      if (!openMenu) return;
      const buttons = Array.from(openMenu.querySelectorAll('.menu button:enabled'));
      const at = buttons.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        const step = event.key === 'ArrowDown' ? 1 : -1;
        const next = buttons[(at + step + buttons.length) % buttons.length];
        if (next) next.focus();
        event.preventDefault();
      }
    });
  }

  // ---- files -------------------------------------------------------------------------------
  // The game works on its files in /vestmoor, a folder in memory; the page keeps each file in
  // IndexedDB (in the layout of emscripten's IDBFS, so the files stored by earlier versions of
  // the page are read back) when the game replaces or deletes it, and nothing else. A write is
  // done when IndexedDB has committed it. One page of the game at a time holds the files (a Web
  // Lock, or where the browser has none, as on an address that is not secure, the pages' word
  // over a broadcast channel); a page whose files another one took, whose start-up read failed
  // or whose program stopped writes nothing more.
  const folder = '/vestmoor';
  // Without Web Locks: a starting page asks whether another holds the files, the holder
  // answers, and gives them up when a page says it takes them. Two pages that start together
  // hear each other ask: the one with the smaller number takes the files.
  const filesChannel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel('vestmoor-files') : null;
  const pageNumber = Math.random();
  let holdingByWord = false;
  let askingByWord = false;
  let heldElsewhere = false;
  if (filesChannel) {
    filesChannel.addEventListener('message', function (event) {
      const said = event.data || {};
      if (said.kind === 'who') {
        if (holdingByWord || (askingByWord && said.page > pageNumber))
          filesChannel.postMessage({ kind: 'held' });
        else if (askingByWord)
          heldElsewhere = true;
      } else if (said.kind === 'held') {
        heldElsewhere = true;
      } else if (said.kind === 'taken' && holdingByWord) {
        holdingByWord = false;
        takenOver();
      }
    });
  }
  function lockByWord(steal) {
    return new Promise(function (resolve) {
      if (steal) {
        filesChannel.postMessage({ kind: 'taken' });
        holdingByWord = true;
        resolve(true);
        return;
      }
      askingByWord = true;
      heldElsewhere = false;
      filesChannel.postMessage({ kind: 'who', page: pageNumber });
      setTimeout(function () {
        askingByWord = false;
        holdingByWord = !heldElsewhere;
        resolve(holdingByWord);
      }, 300);
    });
  }
  const storage = {
    db: null,
    writable: false,
    refusal: '',     // why nothing is written, once that is so
    pending: 0,      // writes not yet committed
    replays: '/vestmoor/replays/',
    lastReplay: null,
    texts: {},
    transaction: function (mode) {
      return this.db.transaction(['FILE_DATA'], mode).objectStore('FILE_DATA');
    },
    // Resolves true once this page holds the files; false when another page holds them (unless
    // `steal` takes them from it).
    lock: function (steal) {
      if (!navigator.locks && filesChannel) return lockByWord(steal);
      return new Promise(function (resolve) {
        if (!navigator.locks) { resolve(true); return; }  // a browser with neither
        navigator.locks.request('vestmoor-files', steal ? { steal: true } : { ifAvailable: true },
          function (lock) {
            if (!lock) { resolve(false); return null; }
            resolve(true);
            return new Promise(function () {});  // held as long as the page lives
          }).catch(function () { takenOver(); });
      });
    },
    // Opens the database and puts every stored file (but the replays) into the folder; true
    // when all went well. Writing is allowed only then.
    readAll: function () {
      const self = this;
      return new Promise(function (resolve) {
        let request;
        try {
          request = indexedDB.open(folder, 21);
        } catch (error) {
          resolve(self.readFailed(error));
          return;
        }
        request.onupgradeneeded = function () {
          const db = request.result;
          if (!db.objectStoreNames.contains('FILE_DATA'))
            db.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onerror = function () { resolve(self.readFailed(request.error)); };
        request.onblocked = function () { resolve(self.readFailed(new Error('the database is blocked'))); };
        request.onsuccess = function () {
          self.db = request.result;
          const files = [];
          let cursor;
          try {
            cursor = self.transaction('readonly').openCursor();
          } catch (error) {
            resolve(self.readFailed(error));
            return;
          }
          cursor.onerror = function () { resolve(self.readFailed(cursor.error)); };
          cursor.onsuccess = function () {
            const at = cursor.result;
            if (at) {
              const key = String(at.key);
              if (key.startsWith(folder + '/') && !key.startsWith(self.replays) && at.value && at.value.contents)
                files.push([key, at.value.contents]);
              at.continue();
              return;
            }
            try {
              for (const [path, contents] of files) Module.FS.writeFile(path, new Uint8Array(contents));
            } catch (error) {
              resolve(self.readFailed(error));
              return;
            }
            self.writable = true;
            if (navigator.storage && navigator.storage.persist)
              navigator.storage.persist().catch(function () { /* the browser decides */ });
            resolve(true);
          };
        };
      });
    },
    readFailed: function (error) {
      console.warn('The stored files could not be read:', error);
      this.refuse(this.texts.readFailed);
      return false;
    },
    refuse: function (why) {
      if (!this.writable && this.refusal) return;
      this.writable = false;
      this.refusal = why;
    },
    // One change, committed in a transaction of its own; resolves to '' or the reason it failed.
    change: function (name, apply) {
      const self = this;
      if (!self.writable) return Promise.resolve(self.refusal);
      self.pending += 1;
      return new Promise(function (resolve) {
        try {
          const transaction = self.db.transaction(['FILE_DATA'], 'readwrite');
          transaction.oncomplete = function () { resolve(''); };
          transaction.onerror = function () { resolve(String(transaction.error && transaction.error.message || 'the write failed')); };
          transaction.onabort = function () { resolve(String(transaction.error && transaction.error.message || 'the write was aborted')); };
          apply(transaction.objectStore('FILE_DATA'));
        } catch (error) {
          resolve(String(error && error.message || error));
        }
      }).then(function (reason) {
        self.pending -= 1;
        if (reason) console.warn('The file ' + name + ' could not be stored:', reason);
        return reason;
      });
    },
    keep: function (name, bytes) {
      return this.change(name, function (store) {
        store.put({ timestamp: new Date(), mode: 33206, contents: bytes }, folder + '/' + name);
      });
    },
    forget: function (name) {
      return this.change(name, function (store) { store.delete(folder + '/' + name); });
    },
    // A game's replay, finished or so far: kept with the newest `keep` of them, in place of
    // the replay `replacing` (the game's unfinished one) unless that is ''.
    keepReplay: function (name, bytes, keep, replacing) {
      const self = this;
      self.lastReplay = { name: name, bytes: bytes };
      return self.change(name, function (store) {
        if (replacing && replacing !== name) store.delete(self.replays + replacing);
        store.put({ timestamp: new Date(), mode: 33206, contents: bytes }, self.replays + name);
        const range = IDBKeyRange.bound(self.replays, self.replays + '\uffff');
        const keys = store.getAllKeys(range);
        keys.onsuccess = function () {
          const names = keys.result.map(String).sort();
          for (let i = 0; i + keep < names.length; i++) store.delete(names[i]);
        };
      });
    },
    // The newest kept replay, or null.
    newestReplay: function () {
      const self = this;
      if (self.lastReplay) return Promise.resolve(self.lastReplay);
      if (!self.db) return Promise.resolve(null);
      return new Promise(function (resolve) {
        try {
          const range = IDBKeyRange.bound(self.replays, self.replays + '\uffff');
          const cursor = self.transaction('readonly').openCursor(range, 'prev');
          cursor.onsuccess = function () {
            const at = cursor.result;
            resolve(at ? { name: String(at.key).slice(self.replays.length), bytes: at.value.contents } : null);
          };
          cursor.onerror = function () { resolve(null); };
        } catch (error) {
          resolve(null);
        }
      });
    }
  };
  // A page left while a write is pending asks first.
  window.addEventListener('beforeunload', function (event) {
    if (storage.pending > 0) { event.preventDefault(); event.returnValue = ''; }
  });

  // Another page of the game took the files: this one stops writing and playing, and says so.
  function takenOver() {
    storage.refuse(storage.texts.takenOver);
    halt(storage.texts.takenOver);
  }

  function offerDownload(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }

  function downloadSavedGame() {
    let bytes;
    try {
      bytes = Module.FS.readFile(folder + '/' + config.savedGame);
    } catch (error) {
      notice(config.noSavedGame);
      return;
    }
    offerDownload(bytes, config.savedGame, 'application/octet-stream');
  }

  function downloadReplay() {
    storage.newestReplay().then(function (replay) {
      if (!replay) { notice(storage.texts.noReplay); return; }
      offerDownload(replay.bytes, replay.name, 'application/octet-stream');
    });
  }

  // A file the player chose: the game reads it (only once it knows its size) and checks it.
  let chosenFile = null;
  function chooseFile(purpose) {
    const input = document.getElementById('upload');
    input.dataset.purpose = purpose;
    input.click();
  }
  document.getElementById('upload').addEventListener('change', function (event) {
    const file = event.target.files[0];
    const purpose = event.target.dataset.purpose || 'upload';
    event.target.value = '';
    if (!file) return;
    chosenFile = file;
    post([purpose, file.size]);
  });
  // The chosen file's bytes, or null when it cannot be read.
  function readChosenFile() {
    const file = chosenFile;
    chosenFile = null;
    if (!file) return Promise.resolve(null);
    return file.arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); },
      function () { return null; });
  }

  // A line under the screen for the page's own notices.
  function notice(text, lasting) {
    let line = document.getElementById('notice');
    if (!line) {
      line = document.createElement('div');
      line.id = 'notice';
      line.style.cssText = 'position:absolute;bottom:6px;color:#ccc;font-size:13px';
      document.getElementById('stage').append(line);
    }
    line.textContent = text;
    clearTimeout(notice.timer);
    if (!lasting) notice.timer = setTimeout(function () { line.textContent = ''; }, 6000);
  }

  // ---- dialogs -----------------------------------------------------------------------------
  function valuesOf(dialog) {
    const values = [];
    for (const el of dialog.querySelectorAll('[data-control]')) {
      const kind = el.dataset.kind;
      let value;
      if (kind === 'edit' || kind === 'range') value = el.value;
      else if (kind === 'select' || kind === 'list') value = el.selectedIndex;
      else if (kind === 'checkbox') value = el.checked ? '1' : '0';
      else if (kind === 'radio') {
        const inputs = Array.from(el.querySelectorAll('input'));
        value = inputs.findIndex(function (i) { return i.checked; });
      } else if (kind === 'checklist') {
        value = Array.from(el.querySelectorAll('input')).map(function (i) { return i.checked ? '1' : '0'; }).join('');
      } else continue;
      values.push(el.dataset.control, String(value).replace(/[\x00-\x1f]/g, ''));
    }
    return values;
  }

  // Only the innermost dialog takes the player's input; a clock ticks in any open dialog (the
  // game decides what a tick under another dialog does).
  function report(dialog, control, action) {
    if (dialogs[dialogs.length - 1] !== dialog && !(action === 'tick' && dialogs.includes(dialog))) return;
    post(['ui', dialog.id, control, action].concat(valuesOf(dialog)));
  }

  function makeControl(dialog, spec) {
    let el;
    switch (spec.kind) {
      case 'group':
        el = document.createElement('fieldset');
        el.append(document.createElement('legend'));
        break;
      case 'label':
        el = document.createElement('div');
        el.className = 'label';
        break;
      case 'button':
        el = document.createElement('button');
        el.type = 'button';
        el.addEventListener('click', function () { report(dialog, spec.id, 'click'); });
        break;
      case 'checklist':
        el = document.createElement('div');
        el.className = 'checklist';
        el.addEventListener('change', function () { report(dialog, spec.id, 'change'); });
        break;
      case 'list':
        el = document.createElement('select');
        el.size = spec.rows || 8;
        el.addEventListener('dblclick', function () { report(dialog, spec.id, 'activate'); });
        break;
      case 'select':
        el = document.createElement('select');
        el.addEventListener('change', function () { report(dialog, spec.id, 'change'); });
        break;
      case 'edit':
        el = document.createElement('input');
        el.type = 'text';
        el.autocomplete = 'off';
        el.spellcheck = false;
        break;
      case 'range':
        el = document.createElement('input');
        el.type = 'range';
        el.addEventListener('change', function () { report(dialog, spec.id, 'change'); });
        if (spec.live) el.addEventListener('input', function () { report(dialog, spec.id, 'input'); });
        break;
      case 'radio':
        el = document.createElement('div');
        el.className = 'radio';
        el.setAttribute('role', 'radiogroup');
        el.addEventListener('change', function () { report(dialog, spec.id, 'change'); });
        break;
      case 'checkbox':
        el = document.createElement('input');
        el.type = 'checkbox';
        el.addEventListener('change', function () { report(dialog, spec.id, 'change'); });
        break;
      default:
        el = document.createElement('div');
    }
    el.id = spec.id;
    el.dataset.kind = spec.kind;
    if (spec.kind !== 'group' && spec.kind !== 'label' && spec.kind !== 'button') el.dataset.control = spec.id;
    return el;
  }

  // Sets what the game says: every value of the description is applied, whether or not the
  // game changed it since its last one (the game sends back what the player left where that
  // is what it means to show).
  function updateControl(el, spec) {
    const last = el._spec || {};
    el._spec = spec;
    const changed = function (key) { return JSON.stringify(last[key]) !== JSON.stringify(spec[key]); };
    switch (spec.kind) {
      case 'group': el.firstChild.textContent = spec.text; break;
      case 'label': el.textContent = spec.text.replace(/\r\n/g, '\n'); break;
      case 'button': {
        el.textContent = spec.text;
        const flags = spec.flags.split(' ');
        el.hidden = flags.includes('hidden');
        el.disabled = flags.includes('disabled');
        el.classList.toggle('default', flags.includes('default'));
        el.classList.toggle('cancel', flags.includes('cancel'));
        break;
      }
      case 'checklist':
        if (changed('items')) {
          el.textContent = '';
          spec.items.forEach(function (item, i) {
            const row = document.createElement('label');
            const box = document.createElement('input');
            box.type = 'checkbox';
            box.dataset.index = i;
            if (item.name) box.id = item.name;
            row.append(box, document.createTextNode(' ' + item.text));
            el.append(row);
          });
        }
        Array.from(el.querySelectorAll('input')).forEach(function (box, i) {
          const item = spec.items[i];
          box.checked = item.checked;
          box.disabled = !item.enabled;
          box.parentNode.classList.toggle('marked', item.marked);
          box.parentNode.classList.toggle('disabled', !item.enabled);
        });
        break;
      case 'list':
      case 'select':
        if (changed('items')) {
          el.textContent = '';
          for (const text of spec.items) {
            const option = document.createElement('option');
            option.textContent = text;
            el.append(option);
          }
          el.selectedIndex = spec.selected;
          if (spec.kind === 'list' && spec.selected >= 0 && el.options[spec.selected]) el.options[spec.selected].scrollIntoView({ block: 'nearest' });
        } else if (el.selectedIndex !== spec.selected) {
          el.selectedIndex = spec.selected;
        }
        el.disabled = spec.items.length === 0 && spec.kind === 'list';
        break;
      case 'edit':
        if (spec.maxLength > 0) el.maxLength = spec.maxLength; else el.removeAttribute('maxlength');
        if (el.value !== spec.text) el.value = spec.text;
        break;
      case 'range':
        el.min = spec.min;
        el.max = spec.max;
        el.classList.toggle('vertical', spec.vertical);
        if (Number(el.value) !== spec.value) el.value = spec.value;
        break;
      case 'radio':
        if (changed('items')) {
          el.textContent = '';
          spec.items.forEach(function (text, i) {
            const row = document.createElement('label');
            const input = document.createElement('input');
            input.type = 'radio';
            input.name = spec.id;
            input.value = i;
            if (spec.names && spec.names[i]) input.id = spec.names[i];
            row.append(input, document.createTextNode(' ' + text));
            el.append(row);
          });
        }
        el.querySelectorAll('input').forEach(function (input, i) { input.checked = i === spec.selected; });
        break;
      case 'checkbox':
        if (!el._label) {
          const label = document.createElement('label');
          el.replaceWith(label);
          label.append(el, document.createTextNode(''));
          el._label = label;
        }
        el._label.lastChild.textContent = ' ' + spec.text;
        el.checked = spec.checked;
        break;
    }
  }

  function showDialog(spec) {
    let dialog = document.getElementById(spec.id);
    const fresh = !dialog || dialog.tagName !== 'DIALOG';
    if (fresh) {
      dialog = document.createElement('dialog');
      dialog.className = 'window';
      dialog.id = spec.id;
      const header = document.createElement('header');
      const title = document.createElement('span');
      const close = document.createElement('button');
      close.type = 'button';
      close.className = 'close';
      close.setAttribute('aria-label', 'Close');
      close.textContent = '\u2715';
      close.addEventListener('click', function () { report(dialog, '', 'close'); });
      header.append(title, close);
      const body = document.createElement('div');
      body.className = 'body';
      dialog.append(header, body);
      dialog.addEventListener('cancel', function (event) {
        event.preventDefault();
        const cancel = dialog.querySelector('.body button.cancel:not([hidden])');
        if (cancel) cancel.click(); else report(dialog, '', 'close');
      });
      dialog.addEventListener('keydown', function (event) {
        if (event.key === 'Escape') {
          event.preventDefault();
          const cancel = dialog.querySelector('.body button.cancel:not([hidden])');
          if (cancel) cancel.click(); else report(dialog, '', 'close');
          return;
        }
        if (event.key !== 'Enter' || event.target.tagName === 'BUTTON' || event.target.tagName === 'TEXTAREA') return;
        const target = event.target;
        if (target.tagName === 'SELECT' && target.size > 1 && target.dataset.kind === 'list' && !dialog.querySelector('.body button.default')) {
          report(dialog, target.id, 'activate');
          event.preventDefault();
          return;
        }
        const byDefault = dialog.querySelector('.body button.default:not([hidden])');
        if (byDefault) { event.preventDefault(); byDefault.click(); }
      });
      document.body.append(dialog);
      dialogs.push(dialog);
      closeMenus();
      dialog.showModal();
    }
    dialog.querySelector('header span').textContent = spec.title;
    const body = dialog.querySelector('.body');
    const seen = new Set();
    for (const control of spec.controls) {
      let el = document.getElementById(control.id);
      if (el && !dialog.contains(el)) el = null;
      if (el && el.dataset.kind !== control.kind) { (el._label || el).remove(); el = null; }
      if (!el) {
        el = makeControl(dialog, control);
        const parent = control.group ? document.getElementById(control.group) : body;
        (parent || body).append(el);
      }
      updateControl(el, control);
      (el._label || el).hidden = control.kind === 'button' ? el.hidden : false;
      seen.add(el);
    }
    for (const el of body.querySelectorAll('[data-kind]')) {
      if (!seen.has(el)) (el._label || el).hidden = true;
    }
    if (spec.timer && !dialog._timer) {
      // ?timescale=N runs the dialogs' clocks N times as fast, for the page's tests.
      const scale = Number(params.get('timescale')) > 0 ? Number(params.get('timescale')) : 1;
      dialog._timer = setInterval(function () { report(dialog, spec.timer.id, 'tick'); }, spec.timer.ms / scale);
    }
    // The focus starts on the control the game names, else on the first control of the body
    // (the dialog's own close box is no control of the game's window).
    if (fresh) {
      const named = spec.focus ? document.getElementById(spec.focus) : null;
      const target = named || body.querySelector(
        'input:not([disabled]):not([hidden]), select:not([disabled]), textarea, button:not([disabled]):not([hidden])');
      if (target) target.focus();
    }
  }

  function closeDialog(id) {
    // What the player did in the dialog after its last answer is dropped with it, so a dialog
    // opened later under the same name does not receive it.
    const prefix = 'ui' + SEP + id + SEP;
    for (let i = queue.length - 1; i >= 0; i--)
      if (queue[i].startsWith(prefix)) queue.splice(i, 1);
    const dialog = document.getElementById(id);
    if (!dialog) return;
    if (dialog._timer) clearInterval(dialog._timer);
    const at = dialogs.indexOf(dialog);
    if (at >= 0) dialogs.splice(at, 1);
    dialog.close();
    dialog.remove();
    if (dialogs.length === 0) screen.focus();
  }

  // The general error box: shown over the game, closed by its OK (or Escape); the game does not
  // wait for it.
  function showError(text) {
    const box = document.createElement('dialog');
    box.className = 'window';
    box.id = 'ErrorBox';
    box.innerHTML = '<header><span></span></header><div class="body"><div class="label"></div>' +
      '<button type="button" class="default"></button></div>';
    box.querySelector('header span').textContent = config.errorTitle;
    box.querySelector('button').textContent = config.ok;
    box.querySelector('.label').textContent = text;
    const done = function () {
      const at = dialogs.indexOf(box);
      if (at >= 0) dialogs.splice(at, 1);
      box.close();
      box.remove();
      if (dialogs.length === 0) screen.focus();
    };
    box.querySelector('button').addEventListener('click', done);
    box.addEventListener('cancel', function (event) { event.preventDefault(); done(); });
    document.body.append(box);
    dialogs.push(box);
    box.showModal();
    box.querySelector('button').focus();
  }

  // ---- the message buffer ------------------------------------------------------------------
  const bufferPanel = document.getElementById('buffer');
  const bufferList = document.getElementById('buffer-list');
  const buffer = {
    append: function (line) {
      const item = document.createElement('li');
      item.textContent = line;
      bufferList.append(item);
      bufferList.scrollTop = bufferList.scrollHeight;
    },
    removeOldest: function () { if (bufferList.firstChild) bufferList.firstChild.remove(); },
    clear: function () { bufferList.textContent = ''; },
    // Centred over the game's screen when first shown, as the desktop's window is over the main
    // window; after that where the player left it.
    show: function (visible) {
      bufferPanel.hidden = !visible;
      if (visible && !bufferPanel._placed) {
        const area = document.getElementById('stage').getBoundingClientRect();
        bufferPanel.style.left = Math.max(0, area.left + (area.width - bufferPanel.offsetWidth) / 2) + 'px';
        bufferPanel.style.top = Math.max(0, area.top + (area.height - bufferPanel.offsetHeight) / 2) + 'px';
        bufferPanel._placed = true;
      }
    },
    title: function (text) {
      bufferPanel.setAttribute('aria-label', text);
      bufferPanel.querySelector('header span').textContent = text;
    }
  };
  function closeBuffer() {
    bufferPanel.hidden = true;
    if (dialogs.length === 0) post(['buffer-closed']);
    screen.focus();
  }
  document.getElementById('buffer-close').addEventListener('click', closeBuffer);
  // Escape closes it while it has the focus (a click on it gives it the focus).
  bufferPanel.tabIndex = -1;
  bufferPanel.addEventListener('keydown', function (event) {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    event.stopPropagation();
    closeBuffer();
  });
  (function dragBuffer() {
    const header = bufferPanel.querySelector('header');
    header.addEventListener('pointerdown', function (event) {
      if (event.target.tagName === 'BUTTON') return;
      const dx = event.clientX - bufferPanel.offsetLeft, dy = event.clientY - bufferPanel.offsetTop;
      function move(e) { bufferPanel.style.left = (e.clientX - dx) + 'px'; bufferPanel.style.top = (e.clientY - dy) + 'px'; }
      function up() { document.removeEventListener('pointermove', move); document.removeEventListener('pointerup', up); }
      document.addEventListener('pointermove', move);
      document.addEventListener('pointerup', up);
    });
  })();

  // ---- sound -------------------------------------------------------------------------------
  const audio = {
    context: null, node: null, blocks: 0, peak: 0,
    open: function () {
      try {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return false;
        if (!this.context) this.context = new Context({ sampleRate: 44100 });
        const node = this.context.createScriptProcessor(4096, 0, 2);
        const self = this;
        node.onaudioprocess = function (event) {
          const out = event.outputBuffer;
          const frames = out.length;
          let pointer;
          try {
            pointer = Module._WebAudioFill(frames);
          } catch (error) {
            stopped(error);
            return;
          }
          const samples = new Int16Array(Module.HEAPU8.buffer, pointer, frames * 2);
          const left = out.getChannelData(0), right = out.getChannelData(1);
          let peak = 0;
          for (let i = 0; i < frames; i++) {
            const l = samples[2 * i], r = samples[2 * i + 1];
            left[i] = l / 32768;
            right[i] = r / 32768;
            const m = Math.max(Math.abs(l), Math.abs(r));
            if (m > peak) peak = m;
          }
          self.blocks += 1;
          if (peak > self.peak) self.peak = peak;
        };
        node.connect(this.context.destination);
        this.node = node;
        if (gestured) this.context.resume();
        return true;
      } catch (error) {
        console.warn('No sound:', error);
        return false;
      }
    },
    close: function () {
      if (this.node) { this.node.onaudioprocess = null; this.node.disconnect(); }
      this.node = null;
    },
    // Silence for good: the program has stopped.
    stop: function () {
      this.close();
      if (this.context) this.context.close().catch(function () { /* already closed */ });
      this.context = null;
    }
  };
  let gestured = false;
  // Browsers allow sound only after the player's first key or click.
  function gesture() {
    if (!gestured) gestured = true;
    if (audio.context && audio.context.state === 'suspended') audio.context.resume();
  }

  // ---- the end of the page's game -----------------------------------------------------------
  // The page takes no more input and shows one line in place of the game, with a reload button.
  function halt(text) {
    ended = true;
    closeMenus();
    for (const dialog of dialogs.splice(0)) { if (dialog._timer) clearInterval(dialog._timer); dialog.close(); dialog.remove(); }
    const box = document.getElementById('ended');
    box.textContent = text || '';
    if (storage.texts.reload) {
      const reload = document.createElement('button');
      reload.type = 'button';
      reload.id = 'reload';
      reload.textContent = storage.texts.reload;
      reload.addEventListener('click', function () { location.reload(); });
      box.append(document.createElement('br'), reload);
    }
    screen.hidden = true;
    box.hidden = false;
  }
  // The WebAssembly stopped (an abort or a trap): no sound, no more writes, one sentence.
  let hasStopped = false;
  function stopped(error) {
    if (hasStopped) return;
    hasStopped = true;
    console.error('The game stopped:', error);
    audio.stop();
    storage.refuse(storage.texts.stopped);
    halt(storage.texts.stopped);
  }
  window.addEventListener('error', function (event) {
    if (event.error instanceof WebAssembly.RuntimeError) stopped(event.error);
  });
  window.addEventListener('unhandledrejection', function (event) {
    if (event.reason instanceof WebAssembly.RuntimeError) stopped(event.reason);
  });

  // ---- start -------------------------------------------------------------------------------
  let started = false;
  let ended = false;
  let replaying = false;
  let replayTimer = null;
  const params = new URLSearchParams(location.search);

  window.Module = {
    canvas: screen,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { stopped(what); },
    page: {
      nextEvent: function () {
        if (queue.length > 0) return Promise.resolve(queue.shift());
        waiting = true;
        return new Promise(function (resolve) { waiter = resolve; });
      },
      configure: configure,
      savedGamePlaced: function () { notice(config.savedGamePlaced); },
      showDialog: showDialog,
      closeDialog: closeDialog,
      blit: blit,
      setView: setView,
      setMenu: setMenu,
      progress: function (percent) {
        const bar = document.getElementById('progress');
        bar.hidden = percent < 0;
        document.getElementById('progress-bar').style.width = Math.max(0, percent) + '%';
      },
      error: showError,
      busy: function (on) { document.body.classList.toggle('busy', !!on); },
      ended: function () {
        ended = true;
        screen.hidden = true;
        document.getElementById('ended').hidden = false;
      },
      storage: storage,
      // The core's words for what the page says on its own.
      texts: function (texts) {
        storage.texts = texts;
        replayCaptions = { download: texts.downloadReplay, watch: texts.watchReplay };
      },
      notice: notice,
      offerDownload: offerDownload,
      readChosenFile: readChosenFile,
      buffer: buffer,
      audio: audio,
      seed: function () {
        const text = params.get('seed');
        return text !== null && /^[0-9]+$/.test(text) ? Number(text) % 4294967296 : null;
      },
      settings: {
        read: function (name) {
          try { return localStorage.getItem(config.settingsPrefix + name); } catch (e) { return null; }
        },
        write: function (name, value) {
          try { localStorage.setItem(config.settingsPrefix + name, value); } catch (e) { /* private mode */ }
        }
      },
      ready: function () {
        started = true;
        screen.focus();
        readyResolve();
        // ?replay=URL: the recorded game at that address is played as soon as the page is ready.
        if (params.has('replay')) {
          fetch(params.get('replay')).then(function (response) {
            if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
            return response.blob();
          }).then(function (blob) {
            chosenFile = blob;
            post(['watch', blob.size]);
          }).catch(function (error) {
            console.warn('The replay could not be fetched:', error);
            post(['watch', 0]);
          });
        }
      },
      replaySpeed: function () {
        const text = params.get('speed');
        return text !== null && /^[0-9]+$/.test(text) ? Number(text) : 10;
      },
      replayClock: function (milliseconds, line) {
        clearInterval(replayTimer);
        replayTimer = null;
        if (milliseconds > 0) {
          replayTimer = setInterval(function () { if (queue.length === 0) post(['tick']); }, milliseconds);
          replaying = true;
        } else {
          replaying = false;
        }
        notice(line, milliseconds > 0);
      },
    }
  };

  // What the page's tests wait for and read.
  window.vestmoor = {
    ready: ready,
    // The game waits for the player and every file is stored (a replay being watched never
    // waits: it is done once its result shows).
    idle: async function () {
      for (;;) {
        await ready;
        if ((waiting && queue.length === 0 && storage.pending === 0 && !replaying) || ended) return;
        await new Promise(function (resolve) { setTimeout(resolve, 10); });
      }
    },
    audio: audio,
    frames: function () { return frames; },
    firstFrameAt: function () { return firstFrameAt; },
    dialogs: function () { return dialogs.map(function (d) { return d.id; }); },
    storage: storage
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch(function (error) { console.warn(error); });
  }
})();
