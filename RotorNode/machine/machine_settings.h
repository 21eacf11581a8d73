// The lengths of machine and point text ids, which the route collector named by the "Default collector"
// setting decides: the collector 1 (or none set) keeps short ids, every other collector longer ones.
#pragma once

// True when "Default collector" is absent, empty or 1.
bool IsShortIdCollector();
// 5 or 15 characters.
int MachineTextIdLimit();
// 3 or 7 characters.
int PointTextIdLimit();
