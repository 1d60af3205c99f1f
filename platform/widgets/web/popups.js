// The page's small elements in the game's look: the context menu, the hint, the modal error
// report and the page's state once the game has ended. page.js puts the windows on the page.
var PavimoPopups = (function () {
  "use strict";
  var menu = null;
  var reports = [];
  var afterReports = [];
  var hint = null;

  // The element the page's windows and popups go in; index.html has it before the scripts.
  function desk() {
    return document.getElementById("desk");
  }

  function closeMenu() {
    if (menu) menu.remove();
    menu = null;
  }

  function hideHint() {
    if (hint) hint.remove();
    hint = null;
  }

  function nextReport() {
    var report = reports[0];
    var overlay = document.createElement("div");
    overlay.className = "pavimo-modal";
    var box = document.createElement("div");
    box.className = "pavimo-window pavimo-framed pavimo-report pavimo-active";
    box.setAttribute("role", "alertdialog");
    var title = document.createElement("div");
    title.className = "pavimo-title";
    title.textContent = report.caption;
    var body = document.createElement("div");
    body.className = "pavimo-report-body";
    var sign = document.createElement("span");
    sign.className = "pavimo-report-sign";
    sign.textContent = "×";
    var text = document.createElement("span");
    text.className = "pavimo-report-text";
    text.textContent = report.text;
    body.append(sign, text);
    var ok = document.createElement("button");
    ok.className = "pavimo-report-ok";
    ok.textContent = "OK";
    ok.addEventListener("click", function () {
      overlay.remove();
      reports.shift();
      if (reports.length) {
        nextReport();
      } else {
        afterReports.splice(0).forEach(function (then) {
          then();
        });
      }
    });
    box.append(title, body, ok);
    overlay.appendChild(box);
    document.body.appendChild(overlay);
    ok.focus();
  }

  document.addEventListener("mousedown", function (event) {
    if (menu && !menu.contains(event.target)) closeMenu();
  });
  document.addEventListener("keydown", function (event) {
    if (event.key === "Escape") closeMenu();
  });

  return {
    desk: desk,
    closeMenu: closeMenu,
    hideHint: hideHint,
    reporting: function () {
      return reports.length > 0;
    },
    afterReports: function (then) {
      afterReports.push(then);
    },
    // Whether the windows take no input: a report is up, or the game has ended.
    blocked: function () {
      return reports.length > 0 || document.body.classList.contains("pavimo-ended");
    },
    // When and where, the game says.
    showHint: function (text, x, y) {
      hideHint();
      hint = document.createElement("div");
      hint.className = "pavimo-hint";
      hint.textContent = text;
      hint.style.left = x + "px";
      hint.style.top = y + "px";
      desk().appendChild(hint);
    },
    popupMenu: function (menuId, items, x, y) {
      closeMenu();
      menu = document.createElement("div");
      menu.className = "pavimo-menu";
      menu.setAttribute("role", "menu");
      items.forEach(function (caption, index) {
        var item = document.createElement("div");
        item.className = "pavimo-menu-item";
        item.setAttribute("role", "menuitem");
        item.textContent = caption;
        item.addEventListener("click", function () {
          closeMenu();
          _pavimo_menu_chosen(menuId, index);
        });
        menu.appendChild(item);
      });
      menu.style.left = x + "px";
      menu.style.top = y + "px";
      desk().appendChild(menu);
    },
    errorReport: function (caption, text) {
      reports.push({ caption: caption, text: text });
      if (reports.length === 1) nextReport();
    },
    // The main window closed: the game is over, as a closed program is; the page offers a new one.
    ended: function () {
      closeMenu();
      hideHint();
      document.body.classList.add("pavimo-ended");
      document.getElementById("pavimo-ended").hidden = false;
    },
  };
})();
