import {listenedRuns} from './runs.mjs';

listenedRuns('chromium');
