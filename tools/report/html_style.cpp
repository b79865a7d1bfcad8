#include "report/html_style.h"

namespace zk::report {

// The font grows with the window: small enough on a 360-pixel phone for a
// whole table row to fit, large on a projector. Nothing has a fixed width;
// team names break anywhere when a line has no room for them, the numbers
// never. Printed, the page is A4, every list starts a page of its own and a
// table that runs over a page repeats its heading; the page's own margin
// boxes (written beside this sheet) name the competition and the time on
// every printed page. On a phone the overall ranking leaves out its day
// columns, which would not fit beside the total: each team's name leads
// to its sheet, which has every part of the total; a sheet's text is a
// little smaller there, so that its items' names never break inside a word. A page of every list
// opens with its contents (the overall ranking, the days, the teams), and
// each sheet leads back to them; a served page shows the address the
// phones open, with its QR code beside it where there is room for one.
std::string_view htmlStyleSheet() {
    return R"(html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body { margin: 0 auto; max-width: 60em; padding: 0.5em 0.75em 2em; font-family: "DejaVu Sans", Verdana, Arial, sans-serif; font-size: clamp(0.8125rem, 0.75rem + 0.5vw, 2rem); line-height: 1.35; color: #111; background: #fff; }
h1 { font-size: 1.4em; margin: 0.3em 0; }
.frissitve { margin: 0 0 0.6em; font-weight: bold; }
.suly { font-weight: normal; white-space: nowrap; }
tbody th a { color: inherit; }
.fejlec { margin: 0 0 1em; display: grid; grid-template-columns: auto 1fr; gap: 0.1em 0.6em; }
.fejlec dt { font-weight: bold; }
.fejlec dd { margin: 0; min-width: 0; overflow-wrap: anywhere; }
.napok { list-style: none; margin: 0; padding: 0; }
.lista { margin: 1.5em 0 0; }
table { border-collapse: collapse; max-width: 100%; }
caption { caption-side: top; text-align: left; font-size: 1.2em; font-weight: bold; padding: 0 0 0.3em; }
th, td { padding: 0.2em 0.4em; text-align: left; vertical-align: top; border-bottom: 1px solid #bbb; }
thead th { border-bottom: 2px solid #222; vertical-align: bottom; }
tbody th { font-weight: normal; overflow-wrap: anywhere; }
.nap tbody th, .osszesito tbody th { min-width: 7em; }
th[scope="rowgroup"] { font-weight: bold; white-space: nowrap; }
.szam { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
.jel { text-align: center; }
tbody.vonal-utan tr:first-child > * { border-top: 3px double #222; }
tbody.osszesen tr:first-child > * { border-top: 2px solid #222; }
table.csapat tbody + tbody tr:first-child > * { border-top: 1px solid #555; }
tbody.osszesen th { font-weight: bold; }
.magyarazat { margin: 0.4em 0 0; font-size: 0.9em; }
tr.kizarva { color: #8a1111; }
th.egyben { white-space: nowrap; overflow-wrap: normal; }
.tartalom ul { list-style: none; margin: 0 0 0.5em; padding: 0; display: flex; flex-wrap: wrap; gap: 0.3em 1.2em; }
.tartalom a, .vissza a { font-weight: bold; }
.vissza { margin: 0.5em 0; }
.cimsor { font-size: 1.2em; margin: 0 0 0.3em; }
.nincs { margin: 0; font-style: italic; }
.csapatok { margin: 0; padding-left: 1.4em; columns: 14em; }
.cim { display: flex; align-items: center; gap: 0.8em; margin: 0 0 0.8em; }
.cim svg { width: 7em; height: 7em; flex: none; }
.cim p { margin: 0; }
.cim .url { font-weight: bold; white-space: nowrap; }
@media (max-width: 30em) {
  .cim svg { display: none; }
  body { padding: 0.25em 0.35em 1em; }
  .osszesito .napi { display: none; }
  th, td { padding: 0.15em 0.15em; }
  .nap tbody th, .osszesito tbody th { min-width: 0; }
  table.csapat { font-size: 0.92em; }
  table.csapat th[scope="rowgroup"] { white-space: normal; }
  table.csapat tbody th[scope="row"] { overflow-wrap: normal; }
}
@media print {
  @page { size: A4; margin: 15mm 12mm; }
  html, body { background: none; color: #000; }
  body { max-width: none; padding: 0; font-size: 10.5pt; }
  .lista { margin: 0; }
  .lista + .lista { break-before: page; page-break-before: always; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  caption { break-after: avoid; }
  tr.kizarva { color: #000; }
  tbody th a { text-decoration: none; }
  .tartalom, .vissza, .cim, #csapatok { display: none; }
}
)";
}

}  // namespace zk::report
