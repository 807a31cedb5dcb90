/*
 * Builds both tokens from literals, so creating them allocates no memory.
 */
#include "foundation/variables/MergeTokens.h"

const QByteArray MergeTokenSource = QByteArrayLiteral("#Source#");
const QByteArray MergeTokenRemove = QByteArrayLiteral("#Remove#");
