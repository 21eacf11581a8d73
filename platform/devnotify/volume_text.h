// The text a volume notice names a newly arrived partition by: its disk's vendor and product.
#pragma once

#include <string>

// The vendor and product of the removable USB disk whose mounted volume is device ("/dev/sdb1"), trailing
// blanks removed and joined by one blank (or whichever of the two exists), asked up to tries times pauseMs
// apart, as the volume may be mounted only after its arrival; device itself when no try finds it.
std::string VolumeText(const std::string& device, int tries, int pauseMs);
