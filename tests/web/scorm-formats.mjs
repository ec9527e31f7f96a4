// The formats that the most common learning platform's own runtime checks each value
// against (written out here: the runtime the tests host is laxer), and the check of one
// recorded SetValue against them.
const kTime2004 = new RegExp('^(19[7-9][0-9]|20[0-2][0-9]|203[0-8])((-(0[1-9]|1[0-2]))((-(0[1-9]|[1-2][0-9]|3[0-1]))' +
    '(T([0-1][0-9]|2[0-3])((:[0-5][0-9])((:[0-5][0-9])((\\.[0-9]{1,2})((Z|([+|-]([0-1][0-9]|2[0-3])))' +
    '(:[0-5][0-9])?)?)?)?)?)?)?)?$');

export const kMoodle = {
  '1.2': {
    time: /^([0-2][0-9]):([0-5][0-9]):([0-5][0-9])(\.[0-9]{1,2})?$/,
    timespan: /^([0-9]{2,4}):([0-9]{2}):([0-9]{2})(\.[0-9]{1,2})?$/,
    // Older releases allow two decimals only; the newer any number.
    decimal: /^-?([0-9]{0,3})(\.[0-9]{1,2})?$/,
    identifier: /^[\u0021-\u007E]{0,255}$/,
    // Up to 255 UTF-16 units of any kind (the runtime writes the class as \u0000-\uFFFF).
    feedback: /^[\s\S]{0,255}$/,
    status: /^passed$|^completed$|^failed$|^incomplete$|^browsed$/,
    type: /^true-false$|^choice$|^fill-in$|^matching$|^performance$|^sequencing$|^likert$|^numeric$/,
    result: /^correct$|^wrong$|^unanticipated$|^neutral$|^([0-9]{0,3})?(\.[0-9]*)?$/,
    exit: /^time-out$|^suspend$|^logout$|^$/,
  },
  '2004': {
    time: kTime2004,
    timespan: /^P(\d+Y)?(\d+M)?(\d+D)?(T(((\d+H)(\d+M)?(\d+(\.\d{1,2})?S)?)|((\d+M)(\d+(\.\d{1,2})?S)?)|((\d+(\.\d{1,2})?S))))?$/,
    decimal: /^-?([0-9]{1,5})(\.[0-9]{1,18})?$/,
    longIdentifier: /^(?:(?!urn:)\S{1,4000}|urn:[A-Za-z0-9-]{1,31}:\S{1,4000})$/,
    completion: /^completed$|^incomplete$|^not attempted$|^unknown$/,
    success: /^passed$|^failed$|^unknown$/,
    exit: /^time-out$|^suspend$|^logout$|^normal$|^$/,
    type: /^true-false$|^choice$|^(long-)?fill-in$|^matching$|^performance$|^sequencing$|^likert$|^numeric$|^other$/,
    // A fill-in's response is a list of up to ten such strings, joined by "[,]".
    langString250: /^(\{lang=([a-zA-Z]{2,3}|i|x)(-[a-zA-Z0-9-]{2,8})?\})?([^{].{0,250}$)?/,
    string4000: /^.{0,4000}$/,
    result: /^correct$|^incorrect$|^unanticipated$|^neutral$|^-?([0-9]{1,4})(\.[0-9]{1,18})?$/,
  },
};

// [element pattern, format name, range] per version; an element not listed is an error.
const kElements = {
  '1.2': [
    [/^cmi\.core\.lesson_status$/, 'status'],
    [/^cmi\.core\.score\.(raw|min|max)$/, 'decimal', [0, 100]],
    [/^cmi\.core\.session_time$/, 'timespan'],
    [/^cmi\.core\.exit$/, 'exit'],
    [/^cmi\.interactions\.\d+\.id$/, 'identifier'],
    [/^cmi\.interactions\.\d+\.type$/, 'type'],
    [/^cmi\.interactions\.\d+\.time$/, 'time'],
    [/^cmi\.interactions\.\d+\.student_response$/, 'feedback'],
    [/^cmi\.interactions\.\d+\.result$/, 'result'],
    [/^cmi\.interactions\.\d+\.latency$/, 'timespan'],
  ],
  '2004': [
    [/^cmi\.completion_status$/, 'completion'],
    [/^cmi\.success_status$/, 'success'],
    [/^cmi\.score\.(raw|min|max)$/, 'decimal'],
    [/^cmi\.score\.scaled$/, 'decimal', [-1, 1]],
    [/^cmi\.session_time$/, 'timespan'],
    [/^cmi\.exit$/, 'exit'],
    [/^cmi\.interactions\.\d+\.id$/, 'longIdentifier'],
    [/^cmi\.interactions\.\d+\.type$/, 'type'],
    [/^cmi\.interactions\.\d+\.timestamp$/, 'time'],
    // The response's format is its interaction's type's.
    [/^cmi\.interactions\.\d+\.learner_response$/, {numeric: 'decimal', 'fill-in': 'langString250', other: 'string4000'}],
    [/^cmi\.interactions\.\d+\.result$/, 'result'],
    [/^cmi\.interactions\.\d+\.latency$/, 'timespan'],
  ],
};

// Null if the value passes; else what is wrong with it. `type`: the interaction's type, for
// its response. The suspend data is never written.
export function moodleRefuses(version, element, value, type) {
  const entry = kElements[version].find(([pattern]) => pattern.test(element));
  if (!entry) return `${element} is not written by the course`;
  const [, formats, range] = entry;
  const format = typeof formats === 'string' ? formats : formats[type];
  if (!format) return `${element} of a ${type} interaction is not written by the course`;
  const parts = format === 'langString250' ? value.split('[,]') : [value];
  if (parts.length > 10 || !parts.every((p) => kMoodle[version][format].test(p))) {
    return `${element} = ${JSON.stringify(value)} is not ${format}`;
  }
  if (range && !(Number(value) >= range[0] && Number(value) <= range[1])) {
    return `${element} = ${value} is outside ${range.join('..')}`;
  }
  return null;
}
