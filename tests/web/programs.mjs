// The course's programs, in its order, from the build's one list (cmake/programs.cmake).
import {execFileSync} from 'node:child_process';
import {fileURLToPath} from 'node:url';

const kList = fileURLToPath(new URL('../../cmake/programs.cmake', import.meta.url));

export const kPrograms = execFileSync('cmake', ['-P', kList], {encoding: 'utf8'}).split('\n').filter(Boolean);
