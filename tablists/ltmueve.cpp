// Moving lines inside a document and copying them into another list's
// document. The first three callbacks belong to se_puede_mover_en_documento,
// the last three to se_puede_copiar_a_otro_documento; a position or a move
// asked of a record whose flag is off is code that must not be reached.
#define VST_LUGAR "ltmueve (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Lets a list move its lines within a document and copy them into another one, by forwarding to
// application callbacks. Each ability has its own flag, set here, and its own group of three
// callbacks: may it be done, where would it land, do it. Callers follow that order, because the
// first question accepts a record with the flag off and the other two treat it as an error. The
// creators that offer an ability validate its group before they call this function, then fill in
// the callbacks in one form.
static ltmueve_t *i_crea(UBBOOL mover, UBBOOL copiar)
{
    ltmueve_t *mueve = lt_crea<ltmueve_t>();
    mueve->se_puede_mover_en_documento = mover;
    mueve->se_puede_copiar_a_otro_documento = copiar;
    return mueve;
}

ltmueve_t *ltmueve_nousar_crea_mover_en_documento(ltmueve_puede_t puede_mover_en_documento,
                                                  ltmueve_posicion_t posicion_insercion_en_documento,
                                                  ltmueve_mueve_t mueve_en_documento)
{
    // The three go as one group, since a list that may move lines but could not say where they
    // land or carry out the move would fail halfway through.
    lt_valida_grupo(CIERTO, { LT_CB(puede_mover_en_documento), LT_CB(posicion_insercion_en_documento), LT_CB(mueve_en_documento) },
                    {}, VST_LUGAR, __LINE__);
    // Copying stays off, so ltmueve_puede_copiar_a_otro_documento answers FALSO without looking at
    // its callback.
    ltmueve_t *mueve = i_crea(CIERTO, FALSO);
    mueve->puede_mover_en_documento = puede_mover_en_documento;
    mueve->posicion_insercion_en_documento = posicion_insercion_en_documento;
    mueve->mueve_en_documento = mueve_en_documento;
    return mueve;
}

// Fills the _datextra fields and leaves the plain ones unset. The flags are the same as in the
// plain creator, so callers cannot tell from them which form is in use.
ltmueve_t *ltmueve_nousar_crea_mover_en_documento_datextra(ltmueve_puede_datextra_t puede_mover_en_documento_datextra,
                                                           ltmueve_posicion_datextra_t posicion_insercion_en_documento_datextra,
                                                           ltmueve_mueve_datextra_t mueve_en_documento_datextra)
{
    lt_valida_grupo(CIERTO, {},
                    { LT_CB(puede_mover_en_documento_datextra), LT_CB(posicion_insercion_en_documento_datextra),
                      LT_CB(mueve_en_documento_datextra) },
                    VST_LUGAR, __LINE__);
    ltmueve_t *mueve = i_crea(CIERTO, FALSO);
    mueve->puede_mover_en_documento_datextra = puede_mover_en_documento_datextra;
    mueve->posicion_insercion_en_documento_datextra = posicion_insercion_en_documento_datextra;
    mueve->mueve_en_documento_datextra = mueve_en_documento_datextra;
    return mueve;
}

// Takes both groups in the plain form. There is no creator for copying without moving, nor one
// that mixes a plain group with a datextra one.
ltmueve_t *ltmueve_nousar_crea_mover_en_documento_y_copiar_en_otro_documento(
        ltmueve_puede_t puede_mover_en_documento, ltmueve_posicion_t posicion_insercion_en_documento,
        ltmueve_mueve_t mueve_en_documento, ltmueve_puede_t puede_copiar_a_otro_documento,
        ltmueve_posicion_otro_t posicion_insercion_en_otro_documento, ltmueve_inserta_otro_t inserta_en_otro_documento)
{
    lt_valida_grupo(CIERTO, { LT_CB(puede_mover_en_documento), LT_CB(posicion_insercion_en_documento), LT_CB(mueve_en_documento) },
                    {}, VST_LUGAR, __LINE__);
    // The groups are validated in separate calls, so each has to be complete on its own and a
    // missing callback is reported against its own group.
    lt_valida_grupo(CIERTO,
                    { LT_CB(puede_copiar_a_otro_documento), LT_CB(posicion_insercion_en_otro_documento),
                      LT_CB(inserta_en_otro_documento) },
                    {}, VST_LUGAR, __LINE__);
    ltmueve_t *mueve = i_crea(CIERTO, CIERTO);
    mueve->puede_mover_en_documento = puede_mover_en_documento;
    mueve->posicion_insercion_en_documento = posicion_insercion_en_documento;
    mueve->mueve_en_documento = mueve_en_documento;
    mueve->puede_copiar_a_otro_documento = puede_copiar_a_otro_documento;
    mueve->posicion_insercion_en_otro_documento = posicion_insercion_en_otro_documento;
    mueve->inserta_en_otro_documento = inserta_en_otro_documento;
    return mueve;
}

// Six callbacks in the datextra form. The ones for another document also receive the extra data of
// the destination, which their plain counterparts do not get.
ltmueve_t *ltmueve_nousar_crea_mover_en_documento_y_copiar_en_otro_documento_datextra(
        ltmueve_puede_datextra_t puede_mover_en_documento_datextra,
        ltmueve_posicion_datextra_t posicion_insercion_en_documento_datextra,
        ltmueve_mueve_datextra_t mueve_en_documento_datextra,
        ltmueve_puede_datextra_t puede_copiar_a_otro_documento_datextra,
        ltmueve_posicion_otro_datextra_t posicion_insercion_en_otro_documento_datextra,
        ltmueve_inserta_otro_datextra_t inserta_en_otro_documento_datextra)
{
    lt_valida_grupo(CIERTO, {},
                    { LT_CB(puede_mover_en_documento_datextra), LT_CB(posicion_insercion_en_documento_datextra),
                      LT_CB(mueve_en_documento_datextra) },
                    VST_LUGAR, __LINE__);
    lt_valida_grupo(CIERTO, {},
                    { LT_CB(puede_copiar_a_otro_documento_datextra), LT_CB(posicion_insercion_en_otro_documento_datextra),
                      LT_CB(inserta_en_otro_documento_datextra) },
                    VST_LUGAR, __LINE__);
    // Both flags go on together with all six fields below. A flag without its group would send the
    // queries to a callback that is not there.
    ltmueve_t *mueve = i_crea(CIERTO, CIERTO);
    mueve->puede_mover_en_documento_datextra = puede_mover_en_documento_datextra;
    mueve->posicion_insercion_en_documento_datextra = posicion_insercion_en_documento_datextra;
    mueve->mueve_en_documento_datextra = mueve_en_documento_datextra;
    mueve->puede_copiar_a_otro_documento_datextra = puede_copiar_a_otro_documento_datextra;
    mueve->posicion_insercion_en_otro_documento_datextra = posicion_insercion_en_otro_documento_datextra;
    mueve->inserta_en_otro_documento_datextra = inserta_en_otro_documento_datextra;
    return mueve;
}

// Both first questions then answer FALSO, and a caller that respects them never gets to the
// operations that raise an error.
ltmueve_t *ltmueve_nousar_crea_sin_mover_ni_copiar(void)
{
    return i_crea(FALSO, FALSO);
}

void ltmueve_destruye(ltmueve_t **mueve)
{
    LT_DESTRUYE(mueve, ltmueve_t);
}

UBBOOL ltmueve_puede_mover_en_documento(const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(mueve);
    // A list that cannot move lines answers here for every line. When the ability is on, the
    // callback still decides line by line, so the flag alone does not mean that this line may
    // move.
    if (mueve->se_puede_mover_en_documento == FALSO)
        return FALSO;
    return LT_LLAMA(mueve, puede_mover_en_documento, dato, datextra, modo_insercion, linea);
}

ubulong ltmueve_posicion_insercion_en_documento(const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion,
                                                ubulong linea, ubulong linea_destino)
{
    vst_assert_no_null(mueve);
    // No line number could stand for "nowhere" without being mistaken for a position, so a
    // disabled record is an error here and not a default.
    if (mueve->se_puede_mover_en_documento == FALSO)
        vst_error();
    return LT_LLAMA(mueve, posicion_insercion_en_documento, dato, datextra, modo_insercion, linea, linea_destino);
}

void ltmueve_mueve_en_documento(const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                ubulong linea_destino)
{
    vst_assert_no_null(mueve);
    // The flag is tested again because this call changes the document. It does not ask
    // puede_mover_en_documento about the line: that question belongs to the caller, and must come
    // before.
    if (mueve->se_puede_mover_en_documento == FALSO)
        vst_error();
    LT_LLAMA(mueve, mueve_en_documento, dato, datextra, modo_insercion, linea, linea_destino);
}

UBBOOL ltmueve_puede_copiar_a_otro_documento(const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(mueve);
    // Independent of the flag for moving: a record from ltmueve_nousar_crea_mover_en_documento
    // says no here while it may say yes to a move.
    if (mueve->se_puede_copiar_a_otro_documento == FALSO)
        return FALSO;
    return LT_LLAMA(mueve, puede_copiar_a_otro_documento, dato, datextra, modo_insercion, linea);
}

// One record serves both documents: the callbacks in mueve receive the source and the destination,
// and the destination list's own record is not consulted. num_lineas_mas goes to the callback
// unchecked and is not set here.
ubulong ltmueve_posicion_insercion_en_otro_documento(const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion,
                                                     ubulong linea, void *dato_destino, void *datextra_destino,
                                                     UBBOOL modo_insercion_destino, ubulong linea_destino, ubulong *num_lineas_mas)
{
    vst_assert_no_null(mueve);
    if (mueve->se_puede_copiar_a_otro_documento == FALSO)
        vst_error();
    // The forms are called by hand because the plain one leaves out two arguments, datextra and
    // datextra_destino, the second of them in the middle of the list.
    if (mueve->posicion_insercion_en_otro_documento != nullptr)
        return mueve->posicion_insercion_en_otro_documento(dato, modo_insercion, linea, dato_destino, modo_insercion_destino,
                                                           linea_destino, num_lineas_mas);
    // Reached when the plain form is null. The creator that turned the flag on has then set this
    // one, and the assertion guards that rule.
    vst_assert_no_null(mueve->posicion_insercion_en_otro_documento_datextra);
    return mueve->posicion_insercion_en_otro_documento_datextra(dato, datextra, modo_insercion, linea, dato_destino,
                                                                datextra_destino, modo_insercion_destino, linea_destino,
                                                                num_lineas_mas);
}

// Takes the same source and destination as the position query, without num_lineas_mas. It neither
// calls that query nor compares its result, so the caller passes the destination line it has
// settled on.
void ltmueve_inserta_en_otro_documento(const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                       void *dato_destino, void *datextra_destino, UBBOOL modo_insercion_destino,
                                       ubulong linea_destino)
{
    vst_assert_no_null(mueve);
    if (mueve->se_puede_copiar_a_otro_documento == FALSO)
        vst_error();
    if (mueve->inserta_en_otro_documento != nullptr) {
        mueve->inserta_en_otro_documento(dato, modo_insercion, linea, dato_destino, modo_insercion_destino, linea_destino);
        // Leaves before the datextra branch; falling through would fail its assertion, since a
        // record holds one form.
        return;
    }
    vst_assert_no_null(mueve->inserta_en_otro_documento_datextra);
    mueve->inserta_en_otro_documento_datextra(dato, datextra, modo_insercion, linea, dato_destino, datextra_destino,
                                              modo_insercion_destino, linea_destino);
}
