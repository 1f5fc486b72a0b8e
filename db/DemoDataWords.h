/*
 * Constant word lists that the demo data is assembled from. Every list is an inline constexpr
 * array of upper-case UTF-8 C strings, so each file that includes this header shares one
 * definition. count gives a list's length as an int, and u turns an entry into a QString.
 * FirstNames is split into men and women at MaleNames. Two lists carry more than a word:
 * StreetKinds adds an abbreviation and a weight, and Cities adds a state and a postal code base.
 */
#pragma once
// The words the demo data is made of: names of people, neighbourhoods,
// streets, stands, cities, vehicles. Private to the demo data (db/DemoData*.cpp).

#include <QString>

#include <cstddef>

namespace rv::db::demo {

// Holds 60 names, 27 men's then 33 women's: indices 0 to 26 are men (JOSÉ to EDSON) and 27 to 59
// are women (MARIA to DÉBORA).
inline constexpr const char *const FirstNames[] = {
    "JOSÉ",     "JOÃO",    "ANTÔNIO", "FRANCISCO", "CARLOS",   "PAULO",   "PEDRO",    "LUCAS",   "LUIZ",
    "MARCOS",   "LUÍS",    "GABRIEL", "RAFAEL",    "DANIEL",   "MARCELO", "BRUNO",    "EDUARDO", "FELIPE",
    "RAIMUNDO", "RODRIGO", "MANOEL",  "SEVERINO",  "FÁBIO",    "JORGE",   "SÉRGIO",   "RICARDO", "EDSON",
    "MARIA",    "ANA",     "FRANCISCA", "ANTÔNIA", "ADRIANA",  "JULIANA", "MÁRCIA",   "FERNANDA", "PATRÍCIA",
    "ALINE",    "SANDRA",  "CAMILA",  "AMANDA",    "BRUNA",    "JÉSSICA", "LETÍCIA",  "JÚLIA",   "LUCIANA",
    "VANESSA",  "MARIANA", "GABRIELA", "VERA",     "KELLY",    "SIMONE",  "CRISTINA", "RITA",    "LÚCIA",
    "TEREZA",   "JOSEFA",  "SEBASTIANA", "IRENE",  "CLÁUDIA",  "DÉBORA",
};

// Must equal the number of leading men's names in FirstNames. A new man's name goes before MARIA
// and raises this count, or the first woman would be counted as a man.
inline constexpr int MaleNames = 27; // the first names of men come first

// Shared by men and women; a surname has no gendered form.
inline constexpr const char *const Surnames[] = {
    "SILVA",    "SANTOS",   "OLIVEIRA", "SOUZA",     "RODRIGUES", "FERREIRA", "ALVES",    "PEREIRA",  "LIMA",
    "GOMES",    "COSTA",    "RIBEIRO",  "MARTINS",   "CARVALHO",  "ALMEIDA",  "LOPES",    "SOARES",   "FERNANDES",
    "VIEIRA",   "BARBOSA",  "ROCHA",    "DIAS",      "NASCIMENTO", "ANDRADE", "MOREIRA",  "NUNES",    "MARQUES",
    "MACHADO",  "MENDES",   "FREITAS",  "CARDOSO",   "RAMOS",     "GONÇALVES", "SANTANA", "TEIXEIRA", "ARAÚJO",
    "CAVALCANTI", "MELO",   "MONTEIRO", "BEZERRA",   "ALBUQUERQUE", "QUEIROZ", "TAVARES", "BATISTA",  "FARIAS",
    "BRITO",    "MOURA",    "CAMPOS",   "PINTO",     "SALES",
};

// Neighbourhood names: plain ones, and words that follow "JARDIM", "VILA", "PARQUE".
inline constexpr const char *const PlainNeighbourhoods[] = {
    "CENTRO",        "BOA VISTA",     "SANTO ANTÔNIO", "SÃO JOSÉ",       "SÃO FRANCISCO", "SANTA CRUZ",
    "BELA VISTA",    "LIBERDADE",     "INDUSTRIAL",    "AEROPORTO",      "ESTAÇÃO",       "MATRIZ",
    "CRUZEIRO",      "IPIRANGA",      "INDEPENDÊNCIA", "PROGRESSO",      "SÃO CRISTÓVÃO", "NOSSA SENHORA DE FÁTIMA",
    "SANTA TEREZA",  "CAMPO GRANDE",  "MORADA DO SOL", "LAGOA SECA",     "MANGABEIRA",    "CANDEIAS",
    "PIEDADE",       "COQUEIRAL",     "CAJUEIRO",      "AREIAS",         "BARRO",         "VÁRZEA",
    "CORDEIRO",      "TORRE",         "GRAÇAS",        "PRADO",          "MADALENA",      "ALTO DO CÉU",
    "ALTO DA BELA VISTA", "BOA ESPERANÇA", "CIDADE NOVA",
};
// With the three NeighbourhoodPrefixes, these 27 words make 81 prefix-word pairs. Some of them
// (DAS FLORES, DO SOL) also appear among the street names.
inline constexpr const char *const GardenWords[] = {
    "AMÉRICA",  "EUROPA",      "BRASIL",       "ATLÂNTICO",     "DAS FLORES", "DOS IPÊS",  "SÃO PAULO",
    "SÃO JORGE", "SANTA MARIA", "SANTA RITA",  "NOVO",          "RICA",       "REAL",      "IMPERIAL",
    "DAS PALMEIRAS", "DOS COQUEIROS", "DAS ACÁCIAS", "DO LAGO", "DO SOL",     "DA SERRA",  "DAS MANGUEIRAS",
    "PRIMAVERA", "ESPERANÇA",  "UNIÃO",        "DOS PÁSSAROS",  "DAS OLIVEIRAS", "SÃO LUÍS",
};
// Each prefix is a whole word; a separating space is not part of the entry.
inline constexpr const char *const NeighbourhoodPrefixes[] = {"JARDIM", "VILA", "PARQUE"};

// Entries hold only the name, never a kind word such as RUA or AVENIDA, which comes from
// StreetKinds. A few overlap with GardenWords and PlainNeighbourhoods (BELA VISTA, SÃO JOSÉ).
inline constexpr const char *const FamousStreetNames[] = {
    "SETE DE SETEMBRO",  "QUINZE DE NOVEMBRO", "TREZE DE MAIO",      "PRIMEIRO DE MAIO",    "VINTE E UM DE ABRIL",
    "TIRADENTES",        "DOM PEDRO II",       "PRINCESA ISABEL",    "MARECHAL DEODORO",    "FLORIANO PEIXOTO",
    "SANTOS DUMONT",     "RUI BARBOSA",        "JOAQUIM NABUCO",     "CASTRO ALVES",        "JOSÉ DE ALENCAR",
    "MACHADO DE ASSIS",  "OLAVO BILAC",        "CARLOS GOMES",       "VISCONDE DE MAUÁ",    "BARÃO DO RIO BRANCO",
    "DUQUE DE CAXIAS",   "GETÚLIO VARGAS",     "PADRE CÍCERO",       "FREI CANECA",         "DAS FLORES",
    "DAS ACÁCIAS",       "DOS IPÊS",           "DAS MANGUEIRAS",     "DAS PALMEIRAS",       "DOS COQUEIROS",
    "DAS ORQUÍDEAS",     "DAS HORTÊNSIAS",     "DO SOL",             "DA AURORA",           "DA SAUDADE",
    "DA PAZ",            "DA HARMONIA",        "DA CONCÓRDIA",       "DO COMÉRCIO",         "DA MATRIZ",
    "DA IGREJA",         "DO ROSÁRIO",         "SÃO JOÃO",           "SÃO PEDRO",           "SÃO JOSÉ",
    "SANTO ANTÔNIO",     "SANTA LUZIA",        "NOSSA SENHORA DO CARMO", "BOM JESUS",       "BELA VISTA",
    "DO CAMPO",          "DO RIO",             "DA PRAIA",           "DO MERCADO",          "DA ESTAÇÃO",
    "DOS PESCADORES",    "DOS ARTISTAS",       "DOS OPERÁRIOS",      "JOÃO PESSOA",         "EPITÁCIO PESSOA",
    "CONSELHEIRO AGUIAR", "GENERAL OSÓRIO",    "ALMIRANTE TAMANDARÉ", "CORONEL FONSECA",    "PROFESSOR JOSÉ AMARO",
    "DOUTOR JOSÉ MARIANO", "ENGENHEIRO ABDIAS", "MAESTRO NELSON FERREIRA", "LUIZ GONZAGA",   "DAS CRIANÇAS",
    "DO CAJUEIRO",       "DA LAGOA",           "DO CANAL",           "DA PONTE",            "DO PORTO",
    "DOS NAVEGANTES",    "DA INDEPENDÊNCIA",   "DA REPÚBLICA",       "DA LIBERDADE",        "DA CONSTITUIÇÃO",
    "DO PROGRESSO",      "DA ESPERANÇA",       "DAS GAIVOTAS",       "DOS SABIÁS",          "DOS BEIJA-FLORES",
    "DAS JANGADAS",      "DO FAROL",           "DA FONTE",           "DO CRUZEIRO",         "DA ALEGRIA",
    "ANITA GARIBALDI",   "BENJAMIN CONSTANT",  "EUCLIDES DA CUNHA",  "GONÇALVES DIAS",      "JOSÉ BONIFÁCIO",
    "MANUEL BANDEIRA",   "NILO PEÇANHA",       "OSWALDO CRUZ",       "PAULO FREIRE",        "VOLUNTÁRIOS DA PÁTRIA",
    "CECÍLIA MEIRELES",  "CLARICE LISPECTOR",  "RACHEL DE QUEIROZ",  "ARIANO SUASSUNA",     "GILBERTO FREYRE",
};

// One kind of street: its full word, its abbreviated form and a relative weight.
struct StreetKind {
    const char *word;
    const char *oldPrefix; // how the old numbering named it
    // Weights are relative shares; across StreetKinds they add up to 100 (65+12+10+4+3+3+3), so
    // RUA alone holds 65 of them.
    int weight;
};
// Most kinds abbreviate (AVENIDA to AV, PRAÇA to PÇA), but RUA and BECO keep their full word as
// oldPrefix. logradouro.LOGRADOURO is char(10), which fits every word and prefix here.
inline constexpr StreetKind StreetKinds[] = {
    {"RUA", "RUA", 65},         {"AVENIDA", "AV", 12}, {"TRAVESSA", "TRAV", 10}, {"ALAMEDA", "AL", 4},
    {"PRAÇA", "PÇA", 3},        {"ESTRADA", "ESTR", 3}, {"BECO", "BECO", 3},
};

// Street names beside the famous ones: trees, flowers and birds; the places
// people came from; dates; and, most of all, people of the town (generated
// from the titles and first names below and the surnames above).
inline constexpr const char *const NatureStreetNames[] = {
    "DOS CAJUEIROS",    "DAS PITANGUEIRAS", "DOS JAMBEIROS",   "DAS GOIABEIRAS",   "DOS OITIS",       "DAS CASUARINAS",
    "DOS BAMBUS",       "DAS BROMÉLIAS",    "DAS VIOLETAS",    "DAS MARGARIDAS",   "DOS GIRASSÓIS",   "DOS LÍRIOS",
    "DAS ROSAS",        "DOS CRAVOS",       "DAS TULIPAS",     "DOS JASMINS",      "DOS CANÁRIOS",    "DOS BEM-TE-VIS",
    "DAS GARÇAS",       "DOS PARDAIS",      "DAS ANDORINHAS",  "DOS CURIÓS",       "DAS ROLINHAS",    "DOS GALOS DE CAMPINA",
    "DAS CRAIBEIRAS",   "DOS JATOBÁS",      "DAS AROEIRAS",    "DOS ANGICOS",      "DAS BARAÚNAS",    "DOS JUAZEIROS",
    "DAS CAJAZEIRAS",   "DAS JAQUEIRAS",    "DOS COLIBRIS",    "DAS CAMÉLIAS",     "DOS MANACÁS",     "DAS AZALEIAS",
};
// Mixes Brazilian state names with town names; none repeats a FamousStreetNames entry.
inline constexpr const char *const PlaceStreetNames[] = {
    "BAHIA",           "PARAÍBA",       "CEARÁ",         "ALAGOAS",       "SERGIPE",        "PIAUÍ",
    "MARANHÃO",        "AMAZONAS",      "PARÁ",          "GOIÁS",         "MINAS GERAIS",   "RIO GRANDE DO NORTE",
    "PARANÁ",          "SANTA CATARINA", "ESPÍRITO SANTO", "ACRE",        "RORAIMA",        "TOCANTINS",
    "CARUARU",         "GARANHUNS",     "PETROLINA",     "OLINDA",        "TIMBAÚBA",       "GOIANA",
    "NAZARÉ DA MATA",  "LIMOEIRO",      "GRAVATÁ",       "BEZERROS",      "PALMARES",       "ESCADA",
    "IGARASSU",        "CAMARAGIBE",    "VITÓRIA DE SANTO ANTÃO", "SURUBIM", "ARCOVERDE",     "SALGUEIRO",
    "SERRA TALHADA",   "TRIUNFO",       "BONITO",        "AMARAJI",       "CATENDE",        "PAUDALHO",
};
// Spelled-out dates, none equal to the dates already in FamousStreetNames (SETE DE SETEMBRO, TREZE
// DE MAIO and others).
inline constexpr const char *const DateStreetNames[] = {
    "VINTE E QUATRO DE JUNHO", "SEIS DE MARÇO",   "DEZESSETE DE AGOSTO", "DOZE DE OUTUBRO", "DOIS DE JULHO",
    "VINTE E OITO DE SETEMBRO", "TRÊS DE MAIO",   "NOVE DE JULHO",       "DEZ DE NOVEMBRO", "CINCO DE OUTUBRO",
};
// The first names of the people streets are named after: older ones, the
// usual first of two names first (JOSÉ, JOÃO, ANTÔNIO, FRANCISCO; MARIA, ANA).
inline constexpr const char *const MaleStreetFirstNames[] = {
    "JOSÉ",     "JOÃO",     "ANTÔNIO",  "FRANCISCO", "MANOEL",    "SEVERINO", "RAIMUNDO",  "SEBASTIÃO", "PEDRO",
    "LUIZ",     "JOAQUIM",  "BENEDITO", "AGAMENON",  "ABDIAS",    "ARTUR",    "AUGUSTO",   "CÍCERO",    "DURVAL",
    "EPAMINONDAS", "ESTÁCIO", "FLORÊNCIO", "GERALDO", "HERCULANO", "HONÓRIO", "INÁCIO",    "JOVINO",    "LAURINDO",
    "LEOPOLDO", "OSVALDO",  "OTÁVIO",   "PLÁCIDO",   "ROMUALDO",  "SALVADOR", "TEODORO",   "URBANO",    "VALDEMAR",
    "ZACARIAS", "AMARO",    "APOLÔNIO", "BELARMINO", "CLÓVIS",    "DEMÓCRITO", "ERNESTO",  "FERNANDO",  "GUILHERME",
    "HENRIQUE", "JAIME",    "LOURENÇO", "MÁRIO",     "NELSON",    "OLÍMPIO",  "RUBEM",     "SÍLVIO",    "TOMÁS",
    "VICENTE",  "CARLOS",   "PAULO",    "JORGE",
};
// Holds 42 women's names against 58 men's in MaleStreetFirstNames; the two lists are separate so
// that a name can agree with a title of the same gender.
inline constexpr const char *const FemaleStreetFirstNames[] = {
    "MARIA",    "ANA",      "FRANCISCA", "ANTÔNIA",  "JOSEFA",    "SEBASTIANA", "TEREZA",  "RITA",      "LÚCIA",
    "IRENE",    "CLARA",    "AMÉLIA",   "CELESTE",   "DOLORES",   "ESTER",    "FLORA",     "GERTRUDES", "HELENA",
    "ISAURA",   "JULIETA",  "LAURA",    "MADALENA",  "NAIR",      "OLGA",     "PALMIRA",   "RAQUEL",    "SARA",
    "TERESINHA", "VIRGÍNIA", "ZULMIRA", "ADÉLIA",    "BEATRIZ",   "CARMEM",   "DALVA",     "EUNICE",    "GUIOMAR",
    "HILDA",    "IRACEMA",  "JOANA",    "LUÍSA",     "MERCEDES",  "NOÊMIA",
};
// Masculine forms: 22 titles against the 9 in FemaleTitles. Several have a feminine counterpart
// there (PROFESSOR and PROFESSORA, DOUTOR and DOUTORA).
inline constexpr const char *const MaleTitles[] = {
    "PROFESSOR", "DOUTOR",   "VEREADOR",  "PADRE",      "CORONEL",    "DEPUTADO", "GOVERNADOR", "PREFEITO",
    "MAESTRO",   "ENGENHEIRO", "DESEMBARGADOR", "MAJOR", "CAPITÃO",   "FREI",     "MONSENHOR",  "PASTOR",
    "COMENDADOR", "SARGENTO", "SENADOR",  "JORNALISTA", "POETA",      "MESTRE",
};
// Includes DONA, IRMÃ and MADRE, which have no masculine counterpart in MaleTitles.
inline constexpr const char *const FemaleTitles[] = {
    "PROFESSORA", "DOUTORA", "VEREADORA", "DONA", "IRMÃ", "ENFERMEIRA", "POETISA", "DEPUTADA", "MADRE",
};

// Landmark phrases; the longest has 29 characters, within the 50 of logradouro.REFERENCIA, whose
// width the schema checks.
inline constexpr const char *const References[] = {
    "PRÓXIMO AO MERCADO PÚBLICO", "EM FRENTE À IGREJA MATRIZ", "AO LADO DO POSTO DE SAÚDE",
    "PRÓXIMO À ESCOLA ESTADUAL",  "ATRÁS DO SUPERMERCADO",    "PERTO DA PADARIA",
    "EM FRENTE AO CAMPO DE FUTEBOL", "PRÓXIMO AO TERMINAL DE ÔNIBUS", "AO LADO DA FARMÁCIA",
    "PERTO DA PRAÇA",
};

// Thirty stand names. The longest, CEMITÉRIO DA SAUDADE, has 20 characters, within the char(50)
// PONTO columns of bairro and trajeto.
inline constexpr const char *const Stands[] = {
    "PRAÇA DA MATRIZ",     "TERMINAL RODOVIÁRIO", "MERCADO PÚBLICO",     "HOSPITAL REGIONAL",  "SHOPPING CENTER",
    "ESTAÇÃO DO METRÔ",    "PRAÇA DO CRUZEIRO",   "AV. GETÚLIO VARGAS",  "FEIRA LIVRE",        "POSTO DO TREVO",
    "IGREJA DE SÃO JOSÉ",  "UNIVERSIDADE",        "FÓRUM",               "PRAÇA DA BANDEIRA",  "CAIS DO PORTO",
    "ESTÁDIO MUNICIPAL",   "CEMITÉRIO DA SAUDADE", "RODOVIA BR-101",     "PRAIA DO FORTE",     "LAGOA DO ARAÇÁ",
    "PRAÇA DO SOL",        "MATADOURO VELHO",     "CAIXA D'ÁGUA",        "PONTE DO RIO",       "BAIRRO NOVO",
    "ESCOLA TÉCNICA",      "AEROPORTO",           "QUARTEL",             "PREFEITURA",         "CORREIOS",
};

// The centre and the four compass points; each fits the varchar(30) SETOR columns of bairro and
// RUA_ANTIGA.
inline constexpr const char *const Sectors[] = {"CENTRO", "NORTE", "SUL", "LESTE", "OESTE"};

// A city as the cidade and logradouro tables hold it: a name, a state and a postal code base.
struct City {
    const char *name;
    // A two-letter Brazilian state code; every city listed here is in PE.
    const char *uf;
    // A full CEP has eight digits, so 55100 covers 55100-000 through 55100-999.
    int cepBase; // the first five digits of its postal codes
};
// The city of the business first, then its neighbours.
inline constexpr City Cities[] = {
    {"SÃO BENTO DAS PALMEIRAS", "PE", 55100}, {"NOVA ESPERANÇA", "PE", 55300}, {"SANTA RITA DO NORTE", "PE", 55400},
    {"PORTO REAL", "PE", 55500},              {"ALTO ALEGRE", "PE", 55600},
};

// Free-text order notes; each fits the char(200) OBS column of pedido.
inline constexpr const char *const Observations[] = {
    "LEVAR TROCO PARA 50", "CLIENTE AGUARDA NA PORTARIA", "LIGAR AO CHEGAR", "ENTREGA DE DOCUMENTOS",
    "PASSAGEIRO COM BAGAGEM", "BUSCAR NA FARMÁCIA", "PORTÃO AZUL", "URGENTE",
};

// Motorcycle model names; each is well within the 50 characters of veiculo_Modelo.modelo.
inline constexpr const char *const Models[] = {"CG 125 TITAN", "CG 150 FAN", "YBR 125 FACTOR", "FAZER 250", "BIZ 125",
                              "POP 100",      "NXR 150 BROS", "CB 300R",      "XRE 300",   "FACTOR 150"};
// The longest colour, VERMELHA, has 8 characters, inside the 10 allowed by veiculo_cor.cor, whose
// length the schema checks.
inline constexpr const char *const Colours[] = {"PRETA", "VERMELHA", "BRANCA", "PRATA", "AZUL", "CINZA", "AMARELA", "VERDE"};
// Ordered from best to worst condition.
inline constexpr const char *const Conditions[] = {"ÓTIMO", "BOM", "REGULAR", "RUIM"};
// Only EM DIA means up-to-date papers; the other three each name one kind of pending paperwork.
inline constexpr const char *const Papers[] = {"EM DIA", "IPVA ATRASADO", "LICENCIAMENTO VENCIDO", "EM TRANSFERÊNCIA"};

// Takes the array by reference so N is deduced from the array type. A pointer argument does not
// compile, so the count cannot silently become the size of a pointer.
template <typename T, std::size_t N>
constexpr int count(const T (&)[N])
{
    // Converts to int so the result compares with int indices and with MaleNames without
    // sign-conversion warnings.
    return int(N);
}

// The entries contain accented letters stored as multi-byte UTF-8.
inline QString u(const char *s)
{
    // Decoding as UTF-8 keeps a letter such as Ã a single character, so lengths and case
    // comparisons on the QString count letters rather than bytes.
    return QString::fromUtf8(s);
}

} // namespace rv::db::demo
