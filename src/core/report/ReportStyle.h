#pragma once

// The report's style sheet, inline in every page: A4 with margins, table headers repeated on
// every printed page, no row, figure or note cut across a page break. Failures are told by a
// heavy border and bold text as well as by colour, so grey print shows them.
inline constexpr const char *Report_Style = R"css(
@page { size: A4; margin: 14mm 12mm 16mm 12mm; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "DejaVu Sans", Verdana, Arial, sans-serif; font-size: 9pt; color: #111;
       margin: 0 auto; max-width: 186mm; }
h1 { font-size: 16pt; margin: 0 0 2mm 0; }
h2 { font-size: 12pt; margin: 6mm 0 2mm 0; border-bottom: 1px solid #444;
     break-after: avoid; page-break-after: avoid; }
h3 { font-size: 10pt; margin: 3mm 0 1mm 0; break-after: avoid; page-break-after: avoid; }
table { border-collapse: collapse; width: 100%; margin: 1mm 0 2mm 0; }
thead { display: table-header-group; }
tr, li, figure { break-inside: avoid; page-break-inside: avoid; }
th, td { border: 1px solid #777; padding: 1px 3px; text-align: left; vertical-align: top;
         overflow-wrap: break-word; }
td.free { overflow-wrap: anywhere; min-width: 25mm; }
thead th { background: #e4e4e4; }
tr.group th { background: #f2f2f2; font-weight: bold; }
table.facts { width: auto; }
table.facts th { width: 30mm; }
table.rules, table.functions { font-size: 7.5pt; }
td.number { text-align: right; white-space: nowrap; }
.failures { border: 2px solid #a00; border-left-width: 6px; padding: 1mm 3mm; }
.failures li, .fail { font-weight: bold; }
.fail { color: #a00; }
.pass { color: #060; }
ul { margin: 1mm 0; padding-left: 6mm; }
.code { font-family: "DejaVu Sans Mono", monospace; }
figure { margin: 2mm 0 4mm 0; }
svg { max-width: 100%; height: auto; }
a { color: inherit; }
@media print { h2 { margin-top: 4mm; } }
)css";
