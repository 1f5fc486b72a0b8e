#pragma once
// The words the demo data is made of: names of people, neighbourhoods,
// streets, stands, cities, vehicles. Private to the demo data (db/DemoData*.cpp).

#include <QString>

#include <cstddef>

namespace rv::db::demo {

inline constexpr const char *const FirstNames[] = {
    "JOSÉ",     "JOÃO",    "ANTÔNIO", "FRANCISCO", "CARLOS",   "PAULO",   "PEDRO",    "LUCAS",   "LUIZ",
    "MARCOS",   "LUÍS",    "GABRIEL", "RAFAEL",    "DANIEL",   "MARCELO", "BRUNO",    "EDUARDO", "FELIPE",
    "RAIMUNDO", "RODRIGO", "MANOEL",  "SEVERINO",  "FÁBIO",    "JORGE",   "SÉRGIO",   "RICARDO", "EDSON",
    "MARIA",    "ANA",     "FRANCISCA", "ANTÔNIA", "ADRIANA",  "JULIANA", "MÁRCIA",   "FERNANDA", "PATRÍCIA",
    "ALINE",    "SANDRA",  "CAMILA",  "AMANDA",    "BRUNA",    "JÉSSICA", "LETÍCIA",  "JÚLIA",   "LUCIANA",
    "VANESSA",  "MARIANA", "GABRIELA", "VERA",     "KELLY",    "SIMONE",  "CRISTINA", "RITA",    "LÚCIA",
    "TEREZA",   "JOSEFA",  "SEBASTIANA", "IRENE",  "CLÁUDIA",  "DÉBORA",
};

inline constexpr int MaleNames = 27; // the first names of men come first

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
inline constexpr const char *const GardenWords[] = {
    "AMÉRICA",  "EUROPA",      "BRASIL",       "ATLÂNTICO",     "DAS FLORES", "DOS IPÊS",  "SÃO PAULO",
    "SÃO JORGE", "SANTA MARIA", "SANTA RITA",  "NOVO",          "RICA",       "REAL",      "IMPERIAL",
    "DAS PALMEIRAS", "DOS COQUEIROS", "DAS ACÁCIAS", "DO LAGO", "DO SOL",     "DA SERRA",  "DAS MANGUEIRAS",
    "PRIMAVERA", "ESPERANÇA",  "UNIÃO",        "DOS PÁSSAROS",  "DAS OLIVEIRAS", "SÃO LUÍS",
};
inline constexpr const char *const NeighbourhoodPrefixes[] = {"JARDIM", "VILA", "PARQUE"};

inline constexpr const char *const StreetNames[] = {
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

struct StreetKind {
    const char *word;
    const char *oldPrefix; // how the old numbering named it
    int weight;
};
inline constexpr StreetKind StreetKinds[] = {
    {"RUA", "RUA", 65},         {"AVENIDA", "AV", 12}, {"TRAVESSA", "TRAV", 10}, {"ALAMEDA", "AL", 4},
    {"PRAÇA", "PÇA", 3},        {"ESTRADA", "ESTR", 3}, {"BECO", "BECO", 3},
};

inline constexpr const char *const References[] = {
    "PRÓXIMO AO MERCADO PÚBLICO", "EM FRENTE À IGREJA MATRIZ", "AO LADO DO POSTO DE SAÚDE",
    "PRÓXIMO À ESCOLA ESTADUAL",  "ATRÁS DO SUPERMERCADO",    "PERTO DA PADARIA",
    "EM FRENTE AO CAMPO DE FUTEBOL", "PRÓXIMO AO TERMINAL DE ÔNIBUS", "AO LADO DA FARMÁCIA",
    "PERTO DA PRAÇA",
};

inline constexpr const char *const Stands[] = {
    "PRAÇA DA MATRIZ",     "TERMINAL RODOVIÁRIO", "MERCADO PÚBLICO",     "HOSPITAL REGIONAL",  "SHOPPING CENTER",
    "ESTAÇÃO DO METRÔ",    "PRAÇA DO CRUZEIRO",   "AV. GETÚLIO VARGAS",  "FEIRA LIVRE",        "POSTO DO TREVO",
    "IGREJA DE SÃO JOSÉ",  "UNIVERSIDADE",        "FÓRUM",               "PRAÇA DA BANDEIRA",  "CAIS DO PORTO",
    "ESTÁDIO MUNICIPAL",   "CEMITÉRIO DA SAUDADE", "RODOVIA BR-101",     "PRAIA DO FORTE",     "LAGOA DO ARAÇÁ",
    "PRAÇA DO SOL",        "MATADOURO VELHO",     "CAIXA D'ÁGUA",        "PONTE DO RIO",       "BAIRRO NOVO",
    "ESCOLA TÉCNICA",      "AEROPORTO",           "QUARTEL",             "PREFEITURA",         "CORREIOS",
};

inline constexpr const char *const Sectors[] = {"CENTRO", "NORTE", "SUL", "LESTE", "OESTE"};

struct City {
    const char *name;
    const char *uf;
    int cepBase; // the first five digits of its postal codes
};
// The city of the business first, then its neighbours.
inline constexpr City Cities[] = {
    {"SÃO BENTO DAS PALMEIRAS", "PE", 55100}, {"NOVA ESPERANÇA", "PE", 55300}, {"SANTA RITA DO NORTE", "PE", 55400},
    {"PORTO REAL", "PE", 55500},              {"ALTO ALEGRE", "PE", 55600},
};

inline constexpr const char *const Observations[] = {
    "LEVAR TROCO PARA 50", "CLIENTE AGUARDA NA PORTARIA", "LIGAR AO CHEGAR", "ENTREGA DE DOCUMENTOS",
    "PASSAGEIRO COM BAGAGEM", "BUSCAR NA FARMÁCIA", "PORTÃO AZUL", "URGENTE",
};

inline constexpr const char *const Models[] = {"CG 125 TITAN", "CG 150 FAN", "YBR 125 FACTOR", "FAZER 250", "BIZ 125",
                              "POP 100",      "NXR 150 BROS", "CB 300R",      "XRE 300",   "FACTOR 150"};
inline constexpr const char *const Colours[] = {"PRETA", "VERMELHA", "BRANCA", "PRATA", "AZUL", "CINZA", "AMARELA", "VERDE"};
inline constexpr const char *const Conditions[] = {"ÓTIMO", "BOM", "REGULAR", "RUIM"};
inline constexpr const char *const Papers[] = {"EM DIA", "IPVA ATRASADO", "LICENCIAMENTO VENCIDO", "EM TRANSFERÊNCIA"};

template <typename T, std::size_t N>
constexpr int count(const T (&)[N])
{
    return int(N);
}

inline QString u(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace rv::db::demo
