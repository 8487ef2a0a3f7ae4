// Text helpers of `tool`: splitting, id lists, zero padding, durations, URL encoding, bit sets,
// version comparison, text endings and the number text of the client's conventions.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tool {

std::vector<std::string> split(const std::string& text, const std::string& separator);
std::string idList2Str(const std::vector<long long>& ids);
std::string zerofill(const std::string& text, int width = 2);
std::string zerofill(long long value, int width = 2);
// "hh:mm:ss", fraction dropped; hours may have more than two digits.
std::string getElectronicNum(double seconds);
std::string encodeURI(const std::string& text);
// Position i (0-based here) holds bit 31 - i: entry N of a server bit set stands at index 32 - N.
std::array<int, 32> d2b(long long n);
// True when the new dotted version x.y.z is greater than the old one.
bool cmpVersion1(const std::string& oldVersion, const std::string& newVersion);
std::string audioPath(const std::string& name);
bool checkStrEndsWith(const std::string& text, const std::string& ending);

// Decimal text of a number: whole values as integers ("5"), others with up to 14 significant digits.
std::string numberText(double v);

}  // namespace tool
