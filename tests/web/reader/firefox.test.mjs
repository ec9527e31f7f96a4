import {listenedRuns} from './runs.mjs';

listenedRuns('firefox');
