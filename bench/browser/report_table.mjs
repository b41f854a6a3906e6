// The benchmark's table: figure, measured, target, verdict, as a Markdown
// table with padded columns (readable in a terminal, pasted as it is).

const HEADER = ['figure', 'measured', 'target', 'verdict'];

// A row; value NaN or undefined shows as "not measured". meets, when given,
// judges the value against the target.
export function row(figure, value, unit, target, meets, decimals = 1) {
  const measured = Number.isFinite(value) ? `${value.toFixed(decimals)} ${unit}`.trim() : 'not measured';
  let verdict = '-';
  if (meets && Number.isFinite(value)) verdict = meets(value) ? 'met' : 'MISSED';
  return [figure, measured, target, verdict];
}

export function formatTable(rows) {
  const widths = HEADER.map((h, i) => Math.max(h.length, ...rows.map((r) => r[i].length)));
  const line = (cells) => '| ' + cells.map((c, i) => c.padEnd(widths[i])).join(' | ') + ' |';
  const rule = '| ' + widths.map((w) => '-'.repeat(w)).join(' | ') + ' |';
  return [line(HEADER), rule, ...rows.map(line)].join('\n');
}
