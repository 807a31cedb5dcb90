#pragma once
// The countries of ISO 3166-1 that the UMID signature offers, as
// "alpha-3 code:English short name" in the order of the names.
#include <QStringList>

const QStringList& UmidCountries();
// The 30 categories the CART page offers, in their order.
const QStringList& CartCategories();
