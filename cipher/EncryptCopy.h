// SPDX-License-Identifier: MIT
// Encrypts a copy of an image exactly as the workbench's encrypt command
// would with the given key and arithmetic: the pixel bytes that the workbench
// processes, in storage order, rotated by a key stream of its own.
#pragma once

#include "cipher/CipherKey.h"

class CDib;

// False when the copy could not be made (the image has said why), the key is
// not valid, or there is no memory for the key stream.
bool EncryptCopy(const CDib& plain, const CCipherKey& key, ChaosArithmetic nArithmetic,
                 CDib& cipher);
// The same the other way: a copy decrypted as the workbench's decrypt command would.
bool DecryptCopy(const CDib& cipher, const CCipherKey& key, ChaosArithmetic nArithmetic,
                 CDib& plain);
