// The numbered attribute columns of the star, evolution and star-track tables as arrays, attribute k at
// [k - 1], for the readers that walk the attributes in order.
#pragma once

#include "game/data/tableColumns.h"

namespace tables::attributeColumns {

// The three star arrays run in parallel: index 1 gives attribute_2 here, attribute_2_init in
// kStarInit and attribute_2_grow in kStarGrow. An entry moved in one must move in the others, or a
// code is paired with another attribute's numbers.
inline constexpr DB_rising_star::Column kStarCode[4] = {
    DB_rising_star::col::attribute_1, DB_rising_star::col::attribute_2, DB_rising_star::col::attribute_3,
    DB_rising_star::col::attribute_4};
inline constexpr DB_rising_star::Column kStarInit[4] = {
    DB_rising_star::col::attribute_1_init, DB_rising_star::col::attribute_2_init, DB_rising_star::col::attribute_3_init,
    DB_rising_star::col::attribute_4_init};
inline constexpr DB_rising_star::Column kStarGrow[4] = {
    DB_rising_star::col::attribute_1_grow, DB_rising_star::col::attribute_2_grow, DB_rising_star::col::attribute_3_grow,
    DB_rising_star::col::attribute_4_grow};

// Seven entries against the star table's four, so a loop bound taken from one table does not fit
// the other. Index k - 1 here matches the same index in kEvoValue.
inline constexpr DB_evolution::Column kEvoCode[7] = {DB_evolution::col::attribute_1, DB_evolution::col::attribute_2,
                                                     DB_evolution::col::attribute_3, DB_evolution::col::attribute_4,
                                                     DB_evolution::col::attribute_5, DB_evolution::col::attribute_6,
                                                     DB_evolution::col::attribute_7};
inline constexpr DB_evolution::Column kEvoValue[7] = {
    DB_evolution::col::attribute_1_value, DB_evolution::col::attribute_2_value, DB_evolution::col::attribute_3_value,
    DB_evolution::col::attribute_4_value, DB_evolution::col::attribute_5_value, DB_evolution::col::attribute_6_value,
    DB_evolution::col::attribute_7_value};

// Holds values only; unlike the star and evolution tables there is no matching array of attribute
// codes here, so a reader has to get the meaning of each position elsewhere.
inline constexpr DB_star_track::Column kTrack[4] = {DB_star_track::col::attr_value1, DB_star_track::col::attr_value2,
                                                    DB_star_track::col::attr_value3, DB_star_track::col::attr_value4};

}  // namespace tables::attributeColumns
